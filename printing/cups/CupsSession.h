#pragma once
// The program's one connection to the CUPS scheduler that the client
// configuration names (CUPS_SERVER first), or to a printer reached by its
// address, which is its own IPP server: both under the same rules. Every
// request waits at most kSchedulerDeadlineSeconds, and all requests of one
// user action together, the scheduler's and the printers' alike, at most
// kActionDeadlineSeconds: a server that is silent, trickles, streams without
// end or answers what is not IPP is reported as unreachable (SessionPeer
// tells how), and the connection is made afresh next time. A server that
// asks for a password gets it from the prompt, never from the terminal; the
// time the user takes to answer is not counted.

#include <cups/cups.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "printing/access/PasswordPrompt.h"
#include "printing/cups/SessionPeer.h"

namespace slide_rule {

// How long one request may wait for the scheduler, in seconds.
inline constexpr int kSchedulerDeadlineSeconds = 3;
// How long all requests of one user action may wait together: room for a
// few prompt answers, never for a slow scheduler's every request.
inline constexpr int kActionDeadlineSeconds = kSchedulerDeadlineSeconds + 2;
// What a job the action could not finish may add to the action's wait.
inline constexpr int kCancelGraceMilliseconds = 500;
// No answer to a request of ours comes near this (the list of 2,000 queues
// is about half a megabyte); anything longer is not a scheduler's answer.
inline constexpr std::size_t kMaxAnswerBytes = std::size_t{16} << 20;

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// A scheduler's IPP answer and the data that follows it (a PPD, say).
struct IppAnswer {
  Ipp response;
  std::string data;
  bool tooLarge = false;  // longer than asked for: neither is read
};

class CupsSession {
 public:
  using Clock = std::chrono::steady_clock;

  // The scheduler's.
  explicit CupsSession(PasswordPrompt prompt);
  // The printer's at `uri`: its requests count in the actions of
  // `scheduler`, whose prompt asks for its password. Throws EPrinter naming
  // the address when the URI is none.
  CupsSession(CupsSession& scheduler, const std::string& uri);
  ~CupsSession();
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  // Brackets one user action (nested ones count as one): its requests share
  // kActionDeadlineSeconds. Outside an action each request has its own.
  void BeginAction();
  void EndAction();

  // The connection, made on first use. Throws EPrinter naming the server
  // when it cannot be reached within the deadline.
  http_t* Connection();
  // Where requests to a printer at its address go; "/" for the scheduler.
  const std::string& Resource() const { return peer_.Resource(); }
  // The server as failures name it: the scheduler's, or the printer's URI.
  std::string Name() const { return peer_.Name(); }

  // Sends the request (which it takes) and returns the scheduler's IPP
  // answer, which may be an IPP error. Throws EPrinter when the scheduler
  // cannot be reached in time, answers anything but IPP, or the user gave no
  // acceptable password.
  Ipp Request(ipp_t* request, const std::string& resource = "/");

  // The same, for an answer followed by data: at most `limit` bytes in all
  // are read, and a longer answer is returned as too large.
  IppAnswer RequestWithData(ipp_t* request, const std::string& resource, std::size_t limit);

  // A request followed by a document of unknown length, within one
  // Exchange: StartDocument sends the request (which it takes), then
  // WriteDocument each piece, then FinishDocument returns the IPP answer.
  // Each throws as Request does.
  void StartDocument(ipp_t* request, const std::string& resource);
  void WriteDocument(const char* data, std::size_t length);
  Ipp FinishDocument();

  // After a document that the server refused for want of a password it
  // asked for only once the document had begun (as CUPS's scheduler does),
  // the user not yet asked: asks now, as Request does (throwing as it does),
  // and returns true, the document to be sent again. False otherwise.
  bool AskPasswordForDocument(const std::string& resource);

  // Asks the scheduler to cancel a job that could not be sent whole, waiting
  // at most kCancelGraceMilliseconds for it, past the action's limit if need
  // be: a job left half-sent would hold the queue. Never throws.
  void CancelJob(const std::string& printerUri, int job) noexcept;

  // After an exchange through libcups's own calls that failed: throws as
  // Request does when the failure is the scheduler's silence or a refused
  // password, else returns.
  void CheckReached();

  // One exchange through libcups's own calls: while it lives, every wait on
  // the scheduler ends at the request's deadline (or the action's, if
  // sooner). Throws EPrinter when the action has no time left.
  class Exchange {
   public:
    explicit Exchange(CupsSession& session);
    // One that ends `grace` from now, whatever the action has waited.
    Exchange(CupsSession& session, Clock::duration grace);
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

   private:
    void Open();

    CupsSession& session_;
    bool outermost_;
    Clock::time_point begun_;
    // The session whose exchange was open before: the prompt's again after.
    CupsSession* previous_ = nullptr;
  };

  // While one lives, credentials given by the user stay with the connection
  // (a job's requests share them); at its end they are wiped.
  class CredentialsScope {
   public:
    explicit CredentialsScope(CupsSession& session);
    ~CredentialsScope();
    CredentialsScope(const CredentialsScope&) = delete;
    CredentialsScope& operator=(const CredentialsScope&) = delete;

   private:
    CupsSession& session_;
  };

 private:
  // What the scheduler's session shares with the printers' sessions.
  struct Shared {
    PasswordPrompt prompt;
    int actions = 0;
    // The current action's waiting so far.
    Clock::duration waited{};
    // The session whose exchange is open: a password asked for is its server's.
    CupsSession* exchanging = nullptr;
  };

  const char* AskPassword();
  static const char* PasswordCallback(const char* prompt, http_t* http, const char* method, const char* resource,
                                      void* data);
  static int TimeoutCallback(http_t* http, void* data);
  [[noreturn]] void Unreachable();
  // Throws for a document refused for want of a password.
  [[noreturn]] void RefuseDocument();
  void CheckTimeLeft();
  Clock::duration TimeLeft() const;
  http_status_t AwaitStatus(http_t* http);
  // Reads the answer to a request sent: its HTTP status, and for 200 the
  // IPP answer (unless larger than `limit`).
  http_status_t AwaitAnswer(http_t* http, std::size_t limit, IppAnswer& answer);
  bool ReadBody(http_t* http, std::size_t limit, std::string& body, bool& tooLarge);
  // After a 401: asks for credentials and reconnects for the next attempt.
  void Authenticate(http_t* http, const std::string& resource);
  void Disconnect();
  void ForgetCredentials();

  SessionPeer peer_;
  std::shared_ptr<Shared> shared_;
  http_t* http_ = nullptr;
  bool timedOut_ = false;
  bool asked_ = false;
  // The last document was refused for want of a password not yet asked for.
  bool documentWantsPassword_ = false;
  int credentialScopes_ = 0;
  Secret password_;
  // The current exchange's end.
  int exchanges_ = 0;
  Clock::time_point deadline_;
  Clock::duration prompted_{};
};

}  // namespace slide_rule
