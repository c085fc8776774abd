#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/base/qf_behaviour.h"
#include "platform/scene/handle.h"

namespace platform {
class Button;
class InputField;
class SceneObject;
class Text;
}  // namespace platform

namespace Quenfold {

class DXLManager;
class PlayerStorageOrlunBase;
class SendUsFeedbackModal;
class ShuffleIDUsageManager;
class ThrottleCallback;
class UserManager;

// The support form: checks the address and the message, adds the technical details and posts the
// three over the persistent connection. While the request runs a blocker covers the form and the
// close button hides. Success closes the form. A request without any answer (time-out, no
// connection) drops the connection and is sent again by itself once it is back; a server's error
// status is only shown, so the player decides whether to try again.
class SendUsFeedbackViewModel : public QFBehaviour {
 public:
  static constexpr const char* kEmailShake = "EMAIL_SHAKE";
  static constexpr const char* kMessageShake = "MESSAGE_SHAKE";
  static constexpr const char* kErrorIn = "FEEDBACK_ERROR_IN";
  static constexpr const char* kErrorOut = "FEEDBACK_ERROR_OUT";
  static constexpr const char* kThrottleName = "sendFeedbackButtonClick";
  static constexpr const char* kRequestName = "Feedback";
  static constexpr int kApiVersion = 1;
  static constexpr const char* kParamsError = "FAIL to add params when seding feedback!";
  static constexpr const char* kFailLog = "Send us feedback FAIL: ";
  static constexpr int kNoAnswerStatus = 408;

  SendUsFeedbackViewModel();
  ~SendUsFeedbackViewModel() override;

  // Called at each attach of the form's modal: takes the modal and listens for what it needs.
  void Init(SendUsFeedbackModal* owner);
  static bool EmailIsValid(std::string_view address);
  // The API base, the build's project code in lower case, "/v<version>/", the request name.
  static std::string GetFeedbackApiUrl(int version, const std::string& request);

  // What a tap on the send button runs (through the throttle).
  void SendFeedback();
  // The error popup's button, and the end of its way out.
  void ErrorPopupAction();
  void HideErrorPopupComplete();
  // Stops listening on the master bus.
  void Release();

  bool IsSending() const { return sending; }

  platform::Handle<platform::Text> emailTitle;
  platform::Handle<platform::Text> messageTitle;
  platform::Handle<platform::Button> buttonSendFeedback;
  platform::Handle<platform::InputField> inputFieldEmail;
  platform::Handle<platform::InputField> inputFieldMessage;
  platform::Handle<platform::SceneObject> loadingBlocker;
  platform::Handle<platform::SceneObject> loadingObject;
  bool hasErrorPopup = true;

  platform::Handle<SendUsFeedbackModal> modal;
  DXLManager* dxlManager = nullptr;
  UserManager* userManager = nullptr;
  PlayerStorageOrlunBase* storage = nullptr;
  ShuffleIDUsageManager* shuffleUsage = nullptr;
  std::unique_ptr<ThrottleCallback> sendFeedbackClick;
  int timeOurDuration = 20000;
  bool failedToSendFeedback = false;

 private:
  std::string CheckedEmail() const;
  void OnSuccess();
  void OnFail(int statusCode, const std::string& response);

  bool sending = false;
  bool wired = false;
};

}  // namespace Quenfold
