#include "window/Guide.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <stdexcept>
#include <string>

#include "window/EventDispatch.h"

namespace slide_rule {
namespace {

// xdg-open's status when it found no browser or other tool to open with.
constexpr int kOpenerFoundNoTool = 3;

std::runtime_error GuideFailure(const QString& path, const std::string& cause) {
  return std::runtime_error("使い方のページを開けません: " + path.toStdString() + " (" + cause + ")");
}

std::string OpenerName() { return kGuideOpener; }

// A browser may refuse the page, or a sandbox it; checked here, the user
// learns why instead of seeing nothing.
void CheckReadable(const QString& path) {
  if (!QFileInfo(path).isFile()) throw GuideFailure(path, "ファイルがありません");
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw GuideFailure(path, "読めません: " + file.errorString().toStdString());
}

void CheckOpenerEnded(const QString& path, int code, QProcess::ExitStatus status) {
  if (status != QProcess::NormalExit) throw GuideFailure(path, OpenerName() + " が異常終了しました");
  if (code == kOpenerFoundNoTool) {
    throw GuideFailure(path, "ブラウザがありません: " + OpenerName() + " の終了状態 " + std::to_string(code));
  }
  if (code != 0) throw GuideFailure(path, OpenerName() + " の終了状態 " + std::to_string(code));
}

// The opener's process. Should the window close before the opener ends, the
// opener is stopped without a word (a browser it started stays open).
class OpenerProcess : public QProcess {
 public:
  using QProcess::QProcess;
  OpenerProcess(const OpenerProcess&) = delete;
  OpenerProcess& operator=(const OpenerProcess&) = delete;
  ~OpenerProcess() override {
    disconnect();
    if (state() == NotRunning) return;
    kill();
    waitForFinished();
  }
};

}  // namespace

QString GuidePath(const QString& programFolder) {
  return QDir::cleanPath(programFolder + QStringLiteral("/" SLIDE_RULE_GUIDE_FROM_BINDIR));
}

void OpenGuide(const QString& programFolder, QObject& owner) {
  const QString path = GuidePath(programFolder);
  CheckReadable(path);
  const QString opener = QStandardPaths::findExecutable(QString::fromLatin1(kGuideOpener));
  if (opener.isEmpty()) throw GuideFailure(path, OpenerName() + " が PATH にありません");

  // The program and its argument as a list: no shell splits a folder with a
  // space in its name. The opener writes where the program writes.
  auto* process = new OpenerProcess(&owner);
  process->setProgram(opener);
  process->setArguments({QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded())});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QObject::connect(process, &QProcess::finished, process, [process, path](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    Dispatch([&] { CheckOpenerEnded(path, code, status); });
  });
  // A start that fails ends with this alone; every other error also finishes.
  QObject::connect(process, &QProcess::errorOccurred, process, [process, path](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    Dispatch(
        [&] { throw GuideFailure(path, OpenerName() + " を起動できません: " + process->errorString().toStdString()); });
  });
  process->start();
}

}  // namespace slide_rule
