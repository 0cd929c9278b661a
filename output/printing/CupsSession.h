#pragma once
// The program's one connection to the CUPS scheduler that the client
// configuration names (CUPS_SERVER first). Every exchange with the scheduler
// ends within kSchedulerDeadlineSeconds: one that does not is reported as an
// unreachable server and the connection is made afresh next time. A scheduler
// that asks for a password gets it from the prompt, never from the terminal.

#include <cups/cups.h>

#include <memory>
#include <string>

#include "output/printing/CupsPrintSystem.h"

namespace slide_rule {

// How long one request may wait for the scheduler, in seconds.
inline constexpr int kSchedulerDeadlineSeconds = 3;
// Of that, libcups itself waits up to a second for a silent scheduler's
// "100 Continue" before it sends a request's body.
inline constexpr int kContinueWaitSeconds = 1;

struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

class CupsSession {
 public:
  explicit CupsSession(PasswordPrompt prompt);
  ~CupsSession();
  CupsSession(const CupsSession&) = delete;
  CupsSession& operator=(const CupsSession&) = delete;

  // The connection, made on first use. Throws EPrinter naming the server
  // when it cannot be reached within the deadline.
  http_t* Connection();

  // Sends the request (which it takes) and returns the scheduler's answer,
  // which may be an IPP error; throws EPrinter when the scheduler cannot be
  // reached or the user gave no acceptable password.
  Ipp Request(ipp_t* request, const std::string& resource = "/");

  // After an exchange that failed: throws as Request does when the failure
  // is the scheduler's silence or a refused password, else returns.
  void CheckReached();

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
  static const char* PasswordCallback(const char* prompt, http_t* http, const char* method, const char* resource,
                                      void* data);
  static int TimeoutCallback(http_t* http, void* data);
  void Disconnect();
  void ForgetCredentials();

  PasswordPrompt prompt_;
  http_t* http_ = nullptr;
  bool timedOut_ = false;
  bool asked_ = false;
  int credentialScopes_ = 0;
  std::string password_;
};

}  // namespace slide_rule
