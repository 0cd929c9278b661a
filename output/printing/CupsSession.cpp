/*
 * Holds one connection to the scheduler, opened on first need and dropped when it falls silent,
 * and routes libcups's password questions to the program's prompt. Callers keep a CredentialsScope
 * for the length of an exchange, and after a failed call use CheckReached to turn libcups's last
 * error into an EPrinter. The callbacks report through the session's fields: timedOut_ for a
 * silent server, asked_ and password_ for the question.
 */
#include "output/printing/CupsSession.h"

#include <cstring>
#include <utility>

#include "output/printing/PrinterErrors.h"

namespace slide_rule {
namespace {

// Installed whenever no session is: libcups's own prompt reads the terminal.
const char* DeclinePassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

std::string ServerName() { return cupsServer(); }

bool IsAuthenticationFailure(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_NOT_AUTHENTICATED || status == IPP_STATUS_ERROR_NOT_AUTHORIZED ||
         status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
}

}  // namespace

CupsSession::CupsSession(PasswordPrompt prompt) : prompt_(std::move(prompt)) {
  // Before any request: a scheduler that asks must never reach the terminal.
  cupsSetPasswordCB2(&CupsSession::PasswordCallback, this);
}

// The callback is replaced first, since libcups still holds a pointer to this object. The
// credentials go before the connection because clearing them needs the open handle.
CupsSession::~CupsSession() {
  cupsSetPasswordCB2(&DeclinePassword, nullptr);
  ForgetCredentials();
  Disconnect();
}

http_t* CupsSession::Connection() {
  if (http_) return http_;
  timedOut_ = false;
  // This timeout is in milliseconds, hence the factor 1000; httpSetTimeout below takes seconds.
  // The session owns the handle, which is void after Disconnect.
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                       kSchedulerDeadlineSeconds * 1000, nullptr);
  if (!http_) throw EPrinter(UnreachableServerMessage(ServerName()));
  httpSetTimeout(http_, kSchedulerDeadlineSeconds - kContinueWaitSeconds, &CupsSession::TimeoutCallback, this);
  return http_;
}

void CupsSession::Disconnect() {
  if (http_) httpClose(http_);
  http_ = nullptr;
}

int CupsSession::TimeoutCallback(http_t*, void* data) {
  // Waiting longer is never right: the user waits with the window.
  static_cast<CupsSession*>(data)->timedOut_ = true;
  // Zero makes libcups give up; another value would let it go on waiting.
  return 0;
}

// Takes over the request in every case. The result can be null when the scheduler answered with an
// error that CheckReached lets pass, so callers must test it.
Ipp CupsSession::Request(ipp_t* request, const std::string& resource) {
  http_t* http = nullptr;
  try {
    http = Connection();
  } catch (...) {
    // cupsDoRequest would have freed the request, but it is not reached when connecting fails.
    ippDelete(request);
    throw;
  }
  const CredentialsScope credentials(*this);
  Ipp response(cupsDoRequest(http, request, resource.c_str()));
  if (!response) CheckReached();
  return response;
}

// Call it right after the failed call, because another libcups call can replace the last error. It
// returns normally when the scheduler did answer, leaving the caller to report its own failure.
void CupsSession::CheckReached() {
  const ipp_status_t status = cupsLastError();
  if (IsAuthenticationFailure(status)) throw EPrinter(AuthenticationFailedMessage(ServerName()));
  const bool silent = timedOut_ || !http_ || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
  if (silent) {
    // A late answer would be taken for the next request's: start afresh.
    Disconnect();
    throw EPrinter(UnreachableServerMessage(ServerName()));
  }
}

const char* CupsSession::PasswordCallback(const char*, http_t*, const char*, const char*, void* data) {
  auto& session = *static_cast<CupsSession*>(data);
  // One question per exchange: asked again means the password was refused.
  if (session.asked_ || !session.prompt_) return nullptr;
  session.asked_ = true;
  std::optional<Credentials> given = session.prompt_(cupsUser(), ServerName());
  if (!given) return nullptr;
  if (!given->user.empty()) cupsSetUser(given->user.c_str());
  // libcups reads the password after this function returns, so the text must live in the session
  // and not in the local answer, which is wiped next.
  session.password_.assign(given->password);
  explicit_bzero(given->password.data(), given->password.size());
  return session.password_.c_str();
}

void CupsSession::ForgetCredentials() {
  // Overwritten first, because clear only resets the length and leaves the characters in memory.
  explicit_bzero(password_.data(), password_.size());
  password_.clear();
  asked_ = false;
  if (http_) httpSetAuthString(http_, nullptr, nullptr);
}

CupsSession::CredentialsScope::CredentialsScope(CupsSession& session) : session_(session) {
  // Scopes nest: a Request inside an outer scope raises the count from 1 to 2 and back to 1, so
  // the password lasts until the outer scope brings it to 0.
  if (session_.credentialScopes_++ == 0) session_.asked_ = false;
}

CupsSession::CredentialsScope::~CredentialsScope() {
  if (--session_.credentialScopes_ == 0) session_.ForgetCredentials();
}

}  // namespace slide_rule
