#pragma once
// The exceptions of the printer layer. Their messages reach the user as they are.
#include <stdexcept>
#include <string>

namespace slide_rule {

// The message of every print job that the printer cannot take: from the
// print system when the job cannot start or its queue refuses it.
inline constexpr const char* kInvalidPrinterMessage = "選択したプリンタは有効ではありません";

// A message followed by what is known of its cause (the queue's name and the
// scheduler's or driver's reason), so the user can tell which fault to fix.
inline std::string WithCause(const std::string& message, const std::string& cause) {
  return cause.empty() ? message : message + " (" + cause + ")";
}

// The causes of kInvalidPrinterMessage, each after the queue's name
// (QueueCause): the queue has gone, turns jobs away, is stopped, lacks the
// paper asked for, its PPD describes no page that can be printed, or the
// device's two resolutions share no grid of whole pixels fine enough to draw
// on (600 x 601 dpi: only 1 dpi).
inline constexpr const char* kQueueGoneCause = "キューがありません";
inline constexpr const char* kQueueRejectingCause = "ジョブを受け付けていません";
inline constexpr const char* kQueueStoppedCause = "停止しています";
inline constexpr const char* kPaperGoneCause = "用紙がありません";
inline constexpr const char* kUnusablePpdCause = "PPD から印刷できるページを作れません";
inline constexpr const char* kNoWholeGridCause = "横と縦の解像度に共通する画素の格子がありません";

// The causes for a printer reached by its address (ipp://...), which has no
// PPD: it cannot be reached, asked for a password that was declined or
// refused, answers nothing usable of itself, or what it says lacks a raster
// the program writes (PWG raster, URF), a resolution of that raster or a
// paper size; or it refuses the job.
inline constexpr const char* kUnreachableAddressCause = "プリンタに接続できません";
inline constexpr const char* kPrinterAuthenticationCause = "プリンタの認証に失敗しました";
inline constexpr const char* kNoPrinterAnswerCause = "プリンタが自身の情報に答えません";
inline constexpr const char* kNoRasterFormatCause = "PWG ラスタも URF も受け付けないプリンタです";
inline constexpr const char* kNoResolutionCause = "プリンタがラスタの解像度を示しません";
inline constexpr const char* kNoPaperSizeCause = "プリンタが用紙サイズを示しません";
inline constexpr const char* kPrinterRefusedJobCause = "プリンタがジョブを受け付けません";
inline constexpr const char* kUnusableDeviceCause = "プリンタの示す用紙と解像度から印刷できるページを作れません";
// A printer found on the network by its announcement (DNS-SD) that is no
// longer announced, or whose announcement leads to no address.
inline constexpr const char* kNotOnNetworkCause = "ネットワーク上にプリンタが見つかりません";

// "queue: cause: detail", the detail (the scheduler's or the driver's own
// words) when there is one.
inline std::string QueueCause(const std::string& queue, const std::string& cause, const std::string& detail = {}) {
  std::string text = queue + ": " + cause;
  return detail.empty() ? text : text + ": " + detail;
}

// The scheduler at `server` did not answer in time or refused the connection.
inline std::string UnreachableServerMessage(const std::string& server) {
  return "プリンタ サーバ " + server + " に接続できません";
}

// The scheduler asked for a password and the user declined or it was refused.
inline std::string AuthenticationFailedMessage(const std::string& server) {
  return "プリンタ サーバ " + server + " の認証に失敗しました";
}

// The job's temporary file could not be made or written; `why` names the
// folder and the system's reason.
inline std::string TemporaryFileMessage(const std::string& why) {
  return "印刷用の一時ファイルを書き込めませんでした (" + why + ")";
}

// Raised by the printer object (current printer, settings, print job).
class EPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by the printer-access layer.
class ENkPrinter : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ENkPrinterNoPrinter : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENkPrinterNotSupported : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENkPrinterNoInfo : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENkPrinterIllegalIndex : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};
class ENKPrinterPaperSizeError : public ENkPrinter {
 public:
  using ENkPrinter::ENkPrinter;
};

// An internal consistency check of the printer-access layer failed. The
// message names the source file and line: "Assertion failure (file, line 行)".
class EAssertionFailed : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace slide_rule
