#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformFwd.h"
#include "platform/net/Http.h"
#include "shop/ShopSection.h"

namespace shop {

// The report form as the send button finds it.
struct ReportForm {
  std::string date;
  std::string jumlah;  // the amount, "0" when the field is empty
  std::string imageScreenshot;
  std::string description;
};
// The dictionary key of the first failed check; nullopt when all pass.
std::optional<const char*> CheckReport(const ReportForm& form);
// The whole text is a date MM/dd/yyyy (leading zeros optional, 1900-2099).
bool IsReportDate(const std::string& text);
// The byte size behind a Base64 text.
size_t GetOriginalLengthInBytes(const std::string& base64);
// The item kind a switched-on toggle of that name sends; nullptr for none.
const char* ReportItemKind(const std::string& toggleName);

// The transaction-problem report: a date, the item kind, an amount, a
// description and a halved JPEG of a picture from the gallery, posted as a
// form to the report web server.
class TransactionProblem : public ShopSection {
 public:
  // The report server's base addresses, production and local development.
  static constexpr const char* kServerSetting = "report_server_url";
  static constexpr const char* kLocalServerSetting = "report_server_url_local";
  static constexpr const char* kPath = "/upload/insertreportproblem.php";
  static constexpr int kJpegQuality = 75;
  // The longest text each field takes, in characters, as the report server
  // stores it: a date "MM/dd/yyyy", an amount of up to 20 digits, and a
  // description.
  static constexpr int kDateLength = 10;
  static constexpr int kAmountLength = 20;
  static constexpr int kDescriptionLength = 1000;

  void Build(ZarnUIShop& shop) override;
  void AfterOverlayClosed() override { abortUploadForm(); }
  void clearReference() override;

  struct Layout {
    platform::ui::Button* btnTransactionProblem = nullptr;
    platform::ui::Node* panelTP = nullptr;
    platform::ui::Text* titleTransactionProblem = nullptr;
    platform::ui::Image* imgTransactionProblem = nullptr;
    platform::ui::InputField* inputWaktuTP = nullptr;
    platform::ui::InputField* inputJumlahTP = nullptr;
    platform::ui::InputField* inputPenjelasanTP = nullptr;
    platform::ui::Dropdown* inputItemTP = nullptr;
    std::vector<platform::ui::Toggle*> itemToggles;
    platform::ui::Text* txtTransactionProblemGold = nullptr;
    platform::ui::Text* txtTransactionProblemChip = nullptr;
    platform::ui::Text* txtTransactionProblemGoods = nullptr;
    platform::ui::Image* previewImage = nullptr;
    platform::ui::Text* textSs = nullptr;
    platform::ui::Text* screenshotLabel = nullptr;
    platform::ui::Text* txtImageLimitError = nullptr;
    platform::ui::Button* btnUploadSs = nullptr;
    platform::ui::Button* btnSubmitTP = nullptr;
    platform::ui::Button* btnCloseTP = nullptr;
  };
  Layout layout;
  static constexpr const char* defaultSkeletonUploadImg = "skeleton_upload";

  std::string jumlah = "0";
  std::string imageScreenshot;
  std::string transactionProblemItem = "koin";

  void OpenPanel();
  void onToggleGroupItemTransactionProblemChanged(platform::ui::Toggle& change);
  void uploadScreenshootHandler();
  void PickImage();
  void convertImg(const std::string& bytes);
  void onReportSend();
  void abortUploadForm();
  // The report server's address for this sign-in.
  static std::string Endpoint();
  bool Uploading() const { return upload_.has_value(); }

 private:
  void onSendTransactionProblem(const std::string& url, std::vector<std::pair<std::string, std::string>> form);
  void Notice(const char* key);
  void StopLoading();

  ZarnUIShop* shop_ = nullptr;
  // The running upload; forgotten when it ends or is aborted.
  std::optional<platform::Http::RequestId> upload_;
};

}  // namespace shop
