/*
 * Builds and runs the problem report form in the shop, from its footer button to the reply of the
 * report server. Build creates the hidden panel and wires its buttons, and OpenPanel resets the
 * form before each use. A picture goes from the gallery through PickImage and convertImg into
 * imageScreenshot as Base64 text, while the toggles set transactionProblemItem. onReportSend
 * checks the fields and posts them together with those two values. The id of the running request
 * stays in upload_, so that closing the form with the back key or the end of the scene can cancel
 * it.
 */
#include "shop/TransactionProblem.h"

#include <ctime>
#include <regex>

#include "foundation/LoadingManager.h"
#include "foundation/PopupNotification.h"
#include "foundation/SettingKeys.h"
#include "foundation/ZarnHelperFunction.h"
#include "foundation/ZarnUserData.h"
#include "platform/Log.h"
#include "platform/data/Settings.h"
#include "platform/device/Gallery.h"
#include "platform/device/PictureFile.h"
#include "platform/device/Services.h"
#include "platform/net/HttpPicture.h"
#include "platform/ui/Build.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shop/ZarnUIShop.h"

namespace shop {
namespace ui = platform::ui;
using foundation::SettingKeys;
using foundation::ZarnUserData;
using platform::Log;
using platform::PictureFile;
using platform::Services;

namespace {
constexpr const char* kTransactionProblemTitle = "TransactionProblem";

// The local date in the form that IsReportDate accepts, such as 03/07/2024, so the prefilled field
// passes the check unless the player edits it.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%m/%d/%Y", &local);
  return text;
}

// The cast comes before the divisions so that the fraction survives: 1572864 bytes give
// "1.500000", where whole-number division would give 1.
std::string Megabytes(size_t bytes) { return std::to_string(static_cast<double>(bytes) / 1024 / 1024); }
}  // namespace

// regex_match has to cover the whole text, so a date with a space or a word after it fails.
// "3/7/2024" and "03/07/2024" pass, "13/01/2024" fails on the month. The pattern is static because
// building a regex is costly, and it is built once, at the first call.
bool IsReportDate(const std::string& text) {
  static const std::regex pattern(R"((0?[1-9]|1[0-2])/(0?[1-9]|1\d|2\d|3[0-1])/(19|20)\d{2})");
  return std::regex_match(text, pattern);
}

// The order of the checks decides which notice the player sees, so the combined cases have to
// stand before the single ones. With a good date, no picture and the amount "0" the answer is the
// ALL_FAILED key; with a picture, a description and "050" it is the ZERO_AMOUNT key, since the
// first digit alone is tested.
std::optional<const char*> CheckReport(const ReportForm& f) {
  const bool noPicture = f.imageScreenshot.empty();
  const bool leadingZero = !f.jumlah.empty() && f.jumlah[0] == '0';
  if (!IsReportDate(f.date)) return "L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT";
  if (noPicture && f.jumlah == "0") return "L_SHOP_TRANSACTION_PROBLEM_ALL_FAILED";
  if (leadingZero && f.description.empty()) return "L_SHOP_TRANSACTION_PROBLEM_ALL_FAILED";
  if (noPicture) return "L_SHOP_TRANSACTION_PROBLEM_EMPTY_SCREENSHOT";
  if (leadingZero) return "L_SHOP_TRANSACTION_PROBLEM_ZERO_AMOUNT";
  if (f.description.empty()) return "L_SHOP_TRANSACTION_PROBLEM_EMPTY_DESCRIPTION";
  return std::nullopt;
}

// Four Base64 characters carry three bytes, and each '=' at the end stands for one byte less.
// "TWFuTQ==" has 8 characters, so 8 / 4 * 3 = 6, less 2 for the padding, gives 4 bytes.
size_t GetOriginalLengthInBytes(const std::string& base64) {
  if (base64.empty()) return 0;
  size_t padding = 0;
  // Padding can take up the last two characters at most, so the loop starts there; the size test
  // keeps the unsigned subtraction from wrapping on a one-character text.
  for (size_t i = base64.size() >= 2 ? base64.size() - 2 : 0; i < base64.size(); ++i)
    if (base64[i] == '=') ++padding;
  const size_t bytes = base64.size() / 4 * 3;
  // The same care for unsigned values: a short text such as "=" counts more padding than bytes and
  // gives 0.
  return bytes >= padding ? bytes - padding : 0;
}

// The names are the ones Build gives the three toggles, and the results are the words posted as
// "item", so a change here has to match both sides.
const char* ReportItemKind(const std::string& toggleName) {
  if (toggleName == "0") return "emas";
  if (toggleName == "1") return "chip";
  if (toggleName == "2") return "barang";
  return nullptr;
}

// Picks the setting by the server kind of the sign-in and strips trailing slashes, because kPath
// brings its own. An empty result means that no address is set, which onReportSend tests before it
// posts.
std::string TransactionProblem::Endpoint() {
  auto& prefs = Services::Prefs();
  std::string base = ZarnUserData::isLocalServer ? prefs.GetString(kLocalServerSetting) : prefs.GetString(kServerSetting);
  // The addresses are deployment settings with no built-in value.
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + kPath;
}

// Creates the widgets first and connects them last, since the handlers use the layout pointers
// without testing them. The panel is switched off at the end of the widget part and waits for
// OpenPanel.
void TransactionProblem::Build(ZarnUIShop& shop) {
  shop_ = &shop;
  const auto life = shop.LifeToken();
  layout.btnTransactionProblem = &ZarnUIShop::AddFooterButton(*shop.layout.panel, "btnTransactionProblem",
                                                              "txtTransactionProblem", "button_report", "icon_report");
  ui::Node& panel = ui::AddImage(shop.GetNode(), "panelTP", "panel_report").GetNode();
  layout.panelTP = &panel;
  layout.titleTransactionProblem = &ui::AddText(panel, "titleTransactionProblem");
  const bool indonesian = ZarnUIShop::IndonesianPictures();
  layout.imgTransactionProblem = &ui::AddImage(
      panel, "imgTransactionProblem", indonesian ? "transaction_problem_title_id" : "transaction_problem_title_en");
  ui::Text& dateLabel = ui::AddText(panel, "dateTransactionProblemLabel");
  layout.inputWaktuTP = &ui::AddInput(panel, "inputWaktuTP");
  layout.inputWaktuTP->characterLimit = kDateLength;
  ui::Text& itemLabel = ui::AddText(panel, "itemTransactionProblemLabel");
  // The toggles choose the kind that is sent; the drop-down, whose value is
  // never read, is kept filled but out of sight so the form offers one choice.
  layout.inputItemTP = &panel.AddChild("inputItemTP").Add<ui::Dropdown>();
  layout.inputItemTP->GetNode().SetActive(false);
  ui::Node& kinds = panel.AddChild("itemKinds");
  // These names are data: ReportItemKind turns them into the kind that is sent. Their order also
  // matches the gold, chip and goods captions below.
  for (const char* name : {"0", "1", "2"}) layout.itemToggles.push_back(&ui::AddToggle(kinds, name));
  layout.txtTransactionProblemGold = &ui::AddText(kinds, "txtTransactionProblemGold");
  layout.txtTransactionProblemChip = &ui::AddText(kinds, "txtTransactionProblemChip");
  layout.txtTransactionProblemGoods = &ui::AddText(kinds, "txtTransactionProblemGoods");
  ui::Text& amountLabel = ui::AddText(panel, "amountTransactionProblemLabel");
  layout.inputJumlahTP = &ui::AddInput(panel, "inputJumlahTP", ui::ContentType::Integer);
  layout.inputJumlahTP->characterLimit = kAmountLength;
  layout.inputPenjelasanTP = &ui::AddInput(panel, "inputPenjelasanTP");
  layout.inputPenjelasanTP->characterLimit = kDescriptionLength;
  ui::Text& placeholder = ui::AddText(layout.inputPenjelasanTP->GetNode(), "itemTransactionProblemDescriptionPlaceholder");
  layout.screenshotLabel = &ui::AddText(panel, "screenshotLabel");
  layout.previewImage = &ui::AddImage(panel, "previewImage", defaultSkeletonUploadImg);
  layout.textSs = &ui::AddText(panel, "textSs");
  layout.txtImageLimitError = &ui::AddText(panel, "txtImageLimitError");
  layout.txtImageLimitError->GetNode().SetActive(false);
  layout.btnUploadSs = &ui::AddButton(panel, "btnUploadSs", "button_upload");
  layout.btnSubmitTP = &ui::AddCaptionButton(panel, "btnSubmitTP", "txtSend", "button_ok");
  layout.btnCloseTP = &ui::AddButton(panel, "btnCloseTP", "button_close_panel");
  panel.SetActive(false);

  // Pairs each text with its dictionary key. It has to come after the widgets, as it takes their
  // pointers, including the captions that sit inside the two buttons.
  const std::pair<ui::Text*, const char*> texts[] = {
      {layout.textSs, "L_SHOP_TRANSACTION_PROBLEM_SCREENSHOOT_PLACEHOLDER"},
      {layout.txtTransactionProblemGold, "L_GOLD"},
      {layout.txtTransactionProblemChip, "L_CHIP"},
      {layout.txtTransactionProblemGoods, "L_GOODS"},
      {&placeholder, "L_TRANSACTION_PROBLEM_DESRIPTION_PLACEHOLDER"},
      {ui::Caption(layout.btnSubmitTP), "L_SEND"},
      {&dateLabel, "L_SHOP_TRANSACTION_HISTORY_DATE_LABEL"},
      {layout.screenshotLabel, "L_SHOP_TRANSACTION_PROBLEM_SCREENSHOOT_LABEL"},
      {&amountLabel, "L_SHOP_TRANSACTION_PROBLEM_CHOOSE_ITEM_AMOUNT_LABEL"},
      {&itemLabel, "L_SHOP_TRANSACTION_PROBLEM_CHOOSE_ITEM_LABEL"},
      {layout.titleTransactionProblem, "L_SHOP_TRANSACTION_PROBLEM_TITLE"},
      {ui::Caption(layout.btnTransactionProblem), "L_SHOP_TRANSACTION_PROBLEM_TITLE"},
  };
  foundation::ZarnHelperFunction::AssignTexts(texts, kTransactionProblemTitle);
  // Cleared first so that the list holds exactly these three entries. A key without a text still
  // adds an empty entry, which keeps the positions in step.
  layout.inputItemTP->options.clear();
  for (const char* key : {"L_GOLD", "L_CHIP", "L_GOODS"})
    layout.inputItemTP->options.push_back(ZarnUIShop::Text(key).value_or(""));

  for (ui::Toggle* toggle : layout.itemToggles)
    toggle->onValueChanged.Add(life, [this, toggle](bool) { onToggleGroupItemTransactionProblemChanged(*toggle); });
  layout.btnTransactionProblem->onClick.Add(life, [this] { OpenPanel(); });
  // Closing with this button just hides the panel. A running upload goes on and still reports its
  // result, unlike the back key, which leads to abortUploadForm through AfterOverlayClosed.
  layout.btnCloseTP->onClick.Add(life, [this] { layout.panelTP->SetActive(false); });
  layout.btnUploadSs->onClick.Add(life, [this] { uploadScreenshootHandler(); });
  layout.btnSubmitTP->onClick.Add(life, [this] { onReportSend(); });
  // The shop gets a test for whether the panel is showing and a way to hide it, so it can treat
  // the form as one of its overlays without knowing its widgets.
  shop.AddOverlay(ZarnUIShop::kReport, [this] { return layout.panelTP->ActiveSelf(); },
                  [this] { layout.panelTP->SetActive(false); });
}

// The scene ends: the upload goes with it, without a notice.
void TransactionProblem::clearReference() {
  if (upload_) Services::GetHttp().Cancel(*upload_);
  upload_.reset();
}

// Puts the form back to its starting state, so that nothing typed or picked at an earlier opening
// is sent by mistake. The date starts as today, the amount and description start empty.
void TransactionProblem::OpenPanel() {
  layout.txtImageLimitError->GetNode().SetActive(false);
  layout.screenshotLabel->GetNode().SetActive(true);
  layout.panelTP->SetActive(true);
  layout.textSs->GetNode().SetActive(true);
  layout.previewImage->SetSprite(defaultSkeletonUploadImg);
  layout.inputWaktuTP->SetText(Today());
  // When the dictionary has no such text, the label keeps the one it had.
  if (auto t = ZarnUIShop::Text("L_SHOP_TRANSACTION_PROBLEM_PATH_IMAGE")) layout.textSs->text = *t;
  layout.inputJumlahTP->SetText("");
  layout.inputPenjelasanTP->SetText("");
  layout.inputItemTP->SetValue(0);
  jumlah = "0";
  // Goes together with the placeholder picture set above: an empty text is how CheckReport knows
  // that no picture was picked.
  imageScreenshot.clear();
  transactionProblemItem = "koin";
}

void TransactionProblem::onToggleGroupItemTransactionProblemChanged(ui::Toggle& change) {
  // Switching a toggle off changes nothing here, so the kind chosen last stays.
  if (!change.IsOn()) return;
  // One kind at a time, as a toggle group has it.
  for (ui::Toggle* other : layout.itemToggles)
    if (other != &change) other->SetIsOnWithoutNotify(false);
  // A toggle whose name has no kind leaves the former choice in place.
  if (const char* kind = ReportItemKind(change.GetNode().Name())) transactionProblemItem = kind;
}

// Without permission this press just asks for it and ends; the player presses again once it is
// granted. While the gallery is busy a press is ignored, so two picks don't overlap.
void TransactionProblem::uploadScreenshootHandler() {
  auto& gallery = Services::GetGallery();
  if (!gallery.HasPermission()) {
    gallery.RequestPermission();
    return;
  }
  if (gallery.IsBusy()) return;
  PickImage();
}

void TransactionProblem::PickImage() {
  // The loading screen goes up before the gallery opens, so each way out of the reply has to take
  // it down: no path, an unreadable file, and both ends of convertImg.
  if (auto* loading = shop_->Collaborators().loading) loading->StartLoadingScene(false);
  Services::GetGallery().PickImage("Select Image", "image/*",
                                   shop_->Guard([this](const std::optional<std::string>& path) {
                                     // No path means no picture was picked. The one from before,
                                     // if there is one, stays in the form.
                                     if (!path) {
                                       StopLoading();
                                       return;
                                     }
                                     std::string error;
                                     const auto bytes = PictureFile::Read(*path, error);
                                     if (!bytes) {
                                       Log::Error(kTransactionProblemTitle, error);
                                       StopLoading();
                                       return;
                                     }
                                     convertImg(*bytes);
                                   }));
}

// Turns the file's bytes into the half-size JPEG that is sent and the preview that is shown. The
// form's picture is replaced after the conversion has worked, so a failure leaves the earlier
// picture and its preview as they were.
void TransactionProblem::convertImg(const std::string& bytes) {
  std::string error;
  const auto half = PictureFile::HalveToJpeg(bytes, kJpegQuality, error);
  if (!half) {
    Log::Error(kTransactionProblemTitle, "the picked picture is not used: " + error);
    StopLoading();
    return;
  }
  imageScreenshot = PictureFile::Base64(half->jpeg);
  // Worked out from the Base64 text and used for the log line alone; it sets no limit on the
  // upload.
  const size_t jpegBytes = GetOriginalLengthInBytes(imageScreenshot);
  Log::Info(kTransactionProblemTitle, "picked " + std::to_string(bytes.size()) + " bytes (" + Megabytes(bytes.size()) +
                                          " MB), sending " + std::to_string(jpegBytes) + " bytes (" +
                                          Megabytes(jpegBytes) + " MB)");
  // The preview: the whole half-size picture.
  layout.txtImageLimitError->GetNode().SetActive(false);
  // The hint text gives way to the preview; OpenPanel brings it back.
  layout.textSs->GetNode().SetActive(false);
  layout.screenshotLabel->GetNode().SetActive(true);
  layout.previewImage->sprite = platform::HttpPicture::ToSprite(*half->picture, "screenshot");
  StopLoading();
}

// Shows the text of a dictionary key as a popup. Without a notice popup or without a text for the
// key it does nothing, so callers need no test of their own.
void TransactionProblem::Notice(const char* key) {
  if (auto* notices = shop_->Collaborators().notices)
    if (auto t = ZarnUIShop::Text(key)) notices->ShowPopUpNotif(1, *t);
}

// The counterpart of the StartLoadingScene calls in PickImage and onSendTransactionProblem; the
// loading screen may be absent, hence the test.
void TransactionProblem::StopLoading() {
  if (auto* loading = shop_->Collaborators().loading) loading->StopLoadingScene();
}

// Gathers the fields, checks them, finds the server and then sends. Each failed step shows one
// notice and returns with the panel still open, so the player can correct the form and press
// again.
void TransactionProblem::onReportSend() {
  const std::string& amount = layout.inputJumlahTP->GetText();
  // An empty amount becomes "0", which CheckReport treats as a missing amount.
  ReportForm form{layout.inputWaktuTP->GetText(), amount.empty() ? "0" : amount, imageScreenshot,
                  layout.inputPenjelasanTP->GetText()};
  // Tested ahead of the assignment below, so a bad date leaves jumlah at its former value.
  if (!IsReportDate(form.date)) {
    Notice("L_SHOP_TRANSACTION_PROBLEM_INVALID_DATE_FORMAT");
    return;
  }
  jumlah = form.jumlah;
  if (const auto failed = CheckReport(form)) {
    Notice(*failed);
    return;
  }
  const std::string endpoint = Endpoint();
  if (endpoint.empty()) {
    // The log names the setting that is empty, while the player sees the same notice as for a
    // failed upload.
    Log::Error(kTransactionProblemTitle, std::string("no report server is set (") +
                                             (ZarnUserData::isLocalServer ? kLocalServerSetting : kServerSetting) +
                                             ")");
    Notice("L_SHOP_TRANSACTION_PROBLEM_ABORT_UPLOAD_FORM");
    return;
  }
  // The values travel as text fields, the picture as the Base64 text itself. The amount stays a
  // string throughout, so 20 digits don't have to fit a number type.
  onSendTransactionProblem(endpoint, {{"user_id", std::to_string(ZarnUserData::userId)},
                                        {"time", form.date},
                                        {"base64Image", imageScreenshot},
                                        {"item", transactionProblemItem},
                                        {"jlh", jumlah},
                                        {"description", form.description}});
}

// Posts the form and deals with the reply. The loading screen runs from here until the reply or
// abortUploadForm stops it.
void TransactionProblem::onSendTransactionProblem(const std::string& url,
                                                  std::vector<std::pair<std::string, std::string>> form) {
  if (auto* loading = shop_->Collaborators().loading) loading->StartLoadingScene(false);
  // PostForm returns the id after the handler has been made, so both share this slot: it is filled
  // on return and read when the reply arrives.
  auto id = std::make_shared<platform::Http::RequestId>(0);
  *id = Services::GetHttp().PostForm(url, form, shop_->Guard([this, id](const platform::HttpResponse& r) {
    // Forgets the upload only if this reply belongs to it; the reply of another request leaves the
    // stored id alone.
    if (upload_ == *id) upload_.reset();
    StopLoading();
    if (!r.ok) {
      // As an abort: the player is told, and the form stays to send again.
      Log::Error(kTransactionProblemTitle, "report upload failed: " + r.error);
      Notice("L_SHOP_TRANSACTION_PROBLEM_ABORT_UPLOAD_FORM");
      return;
    }
    // Success is the one result that closes the panel.
    Notice("L_SUCCESSFULLY_SEND_TRANSACTION_PROBLEM");
    layout.panelTP->SetActive(false);
  }));
  // Kept so that abortUploadForm and clearReference can cancel the request, and so that Uploading
  // tells that one is running.
  upload_ = *id;
}

// Called when the back key has closed an overlay of the shop, which need not be this form, so
// without a running upload it returns before any notice. Otherwise it tells the player, takes the
// loading screen down and cancels the request; clearing the id makes a second call harmless.
void TransactionProblem::abortUploadForm() {
  if (!upload_) return;
  Notice("L_SHOP_TRANSACTION_PROBLEM_ABORT_UPLOAD_FORM");
  StopLoading();
  Services::GetHttp().Cancel(*upload_);
  upload_.reset();
}

}  // namespace shop
