// The login scene's places: the start form's entry buttons in a column in the
// middle of the canvas, each further form a panel over it, the popups above.
#include "foundation/Layouts.h"

namespace foundation::layouts {
namespace {
namespace ui = platform::ui;

// A form: a panel of `w` x `h` in the middle of the canvas, on its background.
constexpr Place Form(std::string_view path, float w, float h, std::string_view picture) {
  // The fields not set below keep the defaults of Place, and that is what leaves a form in the
  // middle of the canvas. So a form has no offset of its own here, unlike the At rows, which give
  // x and y before the size.
  Place p;
  p.path = path;
  // The size decides where the children's offsets fall, since they count from the panel's centre.
  // The sign-in form is 620 x 460, so its edges lie at 310 left and right and 230 up and down. Its
  // back button at (-190, 170), 140 x 48, then covers x -260 to -120 and y 146 to 194, which is 50
  // inside the left edge and 36 under the top. Making a form 40 wider moves each side edge out by
  // 20 while the children stay put, so corner buttons need new offsets too.
  p.size = {w, h};
  // The picture is passed apart from the path because the two names need not agree: bg_login uses
  // the same word for both, but bg_inputPhoneNumber is drawn with "bg_input_phone" and
  // panelConfirmExit with "popup_exit".
  p.picture = picture;
  return p;
}

// Paths start below the canvas, and offsets count from the parent's centre with y growing upwards.
// Both gender toggles can therefore share a checkmark at -86: 36 wide, it ends at -104, 6 inside
// the toggle's left edge at -110. On the start form the guest button covers y 2 to 78 and the
// sign-in button -88 to -24, leaving 26 between them. The three 120-wide social buttons at -140, 0
// and 140 span -200 to 200, the width of the column above. Registration fields step down by 70,
// and each alert's y is its field's minus 34 (210 gives 176), so move them together.
const Place kLogin[] = {
    // The start form over the whole canvas; the guest button first and largest.
    Fill("bg_login_awal"),
    At("bg_login_awal/btnGuest", 0, 40, 400, 76),
    At("bg_login_awal/btnToFormLogin", 0, -56, 400, 64),
    At("bg_login_awal/spriteLoginWithAccount", -165, -56, 44, 44),
    At("bg_login_awal/txtLoginWithAccount", 20, -56, 320, 64),
    At("bg_login_awal/btnToFormRegister", 0, -136, 400, 64),
    At("bg_login_awal/btnFacebook", -140, -226, 120, 60),
    At("bg_login_awal/spriteLoginWithFacebook", -140, -226, 44, 44),
    At("bg_login_awal/txtLoginWithFacebook", -140, -270, 160, 24),
    At("bg_login_awal/btnToFormLoginGoogle", 0, -226, 120, 60),
    At("bg_login_awal/btnToFormLoginPlatform", 140, -226, 120, 60),

    // Each form's back button stands inside its rounded top-left corner.
    Form("bg_login", 620, 460, "bg_login"),
    At("bg_login/btnBackFromLogin", -190, 170, 140, 48),
    Fill("bg_login/btnBackFromLogin/Text"),
    At("bg_login/inputFieldEmailLogin", 0, 100, 500, 64),
    At("bg_login/inputFieldPasswordLogin", 0, 20, 500, 64),
    At("bg_login/txtErrorLogin", 0, -36, 500, 32),
    At("bg_login/btnLogin", 0, -96, 320, 64),
    Fill("bg_login/btnLogin/Text"),
    At("bg_login/btnToFromForgetPassword", 0, -168, 320, 44),
    Fill("bg_login/btnToFromForgetPassword/Text"),
    // A second forgot-password label with nothing to do: not shown (the scene hides it).
    At("bg_login/btnForgetPassword", 0, -168, 0, 0),

    Form("bg_register", 760, 640, "bg_register"),
    At("bg_register/btnBackFromRegister", -250, 270, 140, 48),
    Fill("bg_register/btnBackFromRegister/Text"),
    At("bg_register/inputFieldUsernameRegister", 0, 210, 520, 56),
    At("bg_register/inputFieldEmailRegister", 0, 140, 520, 56),
    At("bg_register/inputFieldPhoneRegister", 0, 70, 520, 56),
    At("bg_register/inputFieldPasswordRegister", 0, 0, 520, 56),
    At("bg_register/inputFieldConfirmPasswordRegister", 0, -70, 520, 56),
    At("bg_register/inputGenderMale", -130, -140, 220, 48),
    Fill("bg_register/inputGenderMale/Background"),
    At("bg_register/inputGenderMale/Background/Checkmark", -86, 0, 36, 36),
    At("bg_register/inputGenderMale/Background/Label", 24, 0, 150, 40),
    At("bg_register/inputGenderFemale", 130, -140, 220, 48),
    Fill("bg_register/inputGenderFemale/Background"),
    At("bg_register/inputGenderFemale/Background/Checkmark", -86, 0, 36, 36),
    At("bg_register/inputGenderFemale/Background/Label", 24, 0, 150, 40),
    At("bg_register/btnRegister", 0, -230, 320, 64),
    Fill("bg_register/btnRegister/Text"),
    // Each field's alert beside it, on the right of the form.
    At("bg_register/alertUsername", 0, 176, 470, 0),
    At("bg_register/alertEmail", 0, 106, 470, 0),
    At("bg_register/alertPhone", 0, 36, 470, 0),
    At("bg_register/alertPassword", 0, -34, 470, 0),
    At("bg_register/alertConfirmPassword", 0, -104, 470, 0),
    Fill("bg_register/alertUsername/Background/Text", 10),
    Fill("bg_register/alertEmail/Background/Text", 10),
    Fill("bg_register/alertPhone/Background/Text", 10),
    Fill("bg_register/alertPassword/Background/Text", 10),
    Fill("bg_register/alertConfirmPassword/Background/Text", 10),

    Form("bg_forget_password", 620, 400, "bg_forget_password"),
    At("bg_forget_password/btnBackFromForget", -195, 145, 140, 48),
    Fill("bg_forget_password/btnBackFromForget/Text"),
    At("bg_forget_password/txtForgotDescription", 0, 80, 520, 70),
    At("bg_forget_password/inputFieldEmailForgot", 0, 0, 500, 64),
    At("bg_forget_password/btnSendEmail", 0, -100, 320, 64),
    Fill("bg_forget_password/btnSendEmail/Text"),

    Form("bg_phoneNumberVerification", 660, 480, "bg_phone_verification"),
    At("bg_phoneNumberVerification/btnCloseVerificationPhoneCode", 290, 200, 56, 56),
    At("bg_phoneNumberVerification/txtInputPhoneVerificationTitle", 0, 150, 540, 80),
    At("bg_phoneNumberVerification/inputFieldPhoneCode", 0, 60, 360, 64),
    At("bg_phoneNumberVerification/btnLoginAfterGetCode", 0, -30, 320, 64),
    Fill("bg_phoneNumberVerification/btnLoginAfterGetCode/Text"),
    At("bg_phoneNumberVerification/txtDoesntGetCode", 0, -100, 540, 32),
    At("bg_phoneNumberVerification/btnResendPhoneNumber", -140, -170, 250, 52),
    Fill("bg_phoneNumberVerification/btnResendPhoneNumber/Text"),
    At("bg_phoneNumberVerification/btnChangePhoneNumber", 140, -170, 250, 52),
    Fill("bg_phoneNumberVerification/btnChangePhoneNumber/Text"),

    Form("bg_inputPhoneNumber", 620, 380, "bg_input_phone"),
    At("bg_inputPhoneNumber/btnCloseChangePhoneNumber", 270, 150, 56, 56),
    At("bg_inputPhoneNumber/txtTitleChangePhoneNumber", 0, 110, 520, 50),
    At("bg_inputPhoneNumber/inputFieldSendNewPhoneNumber", 0, 20, 500, 64),
    Fill("bg_inputPhoneNumber/inputFieldSendNewPhoneNumber/Placeholder", 14),
    At("bg_inputPhoneNumber/btnSendNewPhoneNumber", 0, -90, 320, 64),
    Fill("bg_inputPhoneNumber/btnSendNewPhoneNumber/Text"),

    Form("bg_exitRegistration", 600, 320, "bg_exit_registration"),
    At("bg_exitRegistration/txtTitleCancelRegistration", 0, 70, 520, 80),
    At("bg_exitRegistration/btnConfirmCancelRegistration", -140, -70, 250, 64),
    Fill("bg_exitRegistration/btnConfirmCancelRegistration/Text"),
    At("bg_exitRegistration/btnKeepRegistration", 140, -70, 250, 64),
    Fill("bg_exitRegistration/btnKeepRegistration/Text"),

    // The exit question's backdrop over the whole canvas.
    At("panelConfirmExitBackdrop", 0, 0, ui::kCanvasSize.x, ui::kCanvasSize.y),
    Form("panelConfirmExit", 560, 320, "popup_exit"),
    At("panelConfirmExit/btnClosePanelExit", 250, 130, 56, 56),
    At("panelConfirmExit/txtExitGame", 0, 50, 480, 80),
    At("panelConfirmExit/btnExit", -120, -80, 200, 64),
    Fill("panelConfirmExit/btnExit/Text"),
    At("panelConfirmExit/btnCancelExit", 120, -80, 200, 64),
    Fill("panelConfirmExit/btnCancelExit/Text"),

    Form("popupUserBanned", 600, 360, "popup_user_banned"),
    At("popupUserBanned/txtPopUpUserBanned", 0, 60, 520, 140),
    At("popupUserBanned/btnCustomerCare", -140, -110, 250, 64),
    Fill("popupUserBanned/btnCustomerCare/txtBtnCustomerCare"),
    At("popupUserBanned/btnClosePopUpUserBanned", 140, -110, 250, 64),
    Fill("popupUserBanned/btnClosePopUpUserBanned/txtBtnClosePopUpUserBanned"),

    Form("popupGuestNotAvailable", 560, 240, "popup_guest_not_available"),
    At("popupGuestNotAvailable/txtGuestNotAvailableDescription", 0, 0, 480, 160),
};

}  // namespace

// Expects the canvas node itself, the one ZarnUILogin builds its widgets under, because no path in
// the table begins with "LoginCanvas". The table repeats the node names of that widget tree as
// plain strings, so a widget renamed there must be renamed here as well, and the compiler will not
// notice a mismatch. The popups and the exit question's backdrop are rows directly under the
// canvas, beside the forms, so their places do not depend on any form. The last argument is the
// same text as ZarnUILogin::kSceneKey.
void Login(platform::ui::Node& loginCanvas) { ui::Apply(loginCanvas, kLogin, "LoginScene"); }

}  // namespace foundation::layouts
