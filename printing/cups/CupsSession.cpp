#include "printing/cups/CupsSession.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "printing/access/PrinterErrors.h"
#include "printing/cups/CupsSentPassword.h"

namespace slide_rule {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// How often a silent wait looks at the clock: libcups counts its timeout
// afresh for every wait, the deadline counts for the whole exchange.
constexpr double kPollSeconds = 0.1;
// A refused password, an encryption upgrade: a request is sent at most this often.
constexpr int kMaxAttempts = 3;

// Installed whenever no session is: libcups's own prompt reads the terminal.
const char* DeclinePassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

bool IsAuthenticationFailure(ipp_status_t status) {
  return status == IPP_STATUS_ERROR_NOT_AUTHENTICATED || status == IPP_STATUS_ERROR_NOT_AUTHORIZED ||
         status == IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED;
}

// An IPP message held in memory, as ippReadIO reads it.
struct MemorySource {
  const std::string& bytes;
  std::size_t at = 0;
};

ssize_t ReadMemory(void* data, ipp_uchar_t* buffer, size_t length) {
  auto& source = *static_cast<MemorySource*>(data);
  const std::size_t count = std::min(length, source.bytes.size() - source.at);
  std::memcpy(buffer, source.bytes.data() + source.at, count);
  source.at += count;
  return static_cast<ssize_t>(count);
}

// The IPP message at the bytes' start; none when they hold no complete one.
// `end` is where the message ends.
Ipp ParseIpp(const std::string& bytes, std::size_t& end) {
  MemorySource source{bytes};
  Ipp message(ippNew());
  const ipp_state_t state = ippReadIO(&source, &ReadMemory, 1, nullptr, message.get());
  if (state != IPP_STATE_DATA) return nullptr;
  end = source.at;
  return message;
}

}  // namespace

CupsSession::CupsSession(PasswordPrompt prompt) : shared_(std::make_shared<Shared>()) {
  shared_->prompt = std::move(prompt);
  // Before any request: a server that asks must never reach the terminal.
  cupsSetPasswordCB2(&CupsSession::PasswordCallback, shared_.get());
}

CupsSession::CupsSession(CupsSession& scheduler, const std::string& uri) : peer_(uri), shared_(scheduler.shared_) {}

CupsSession::~CupsSession() {
  // The scheduler's session ends last: it held the prompt for them all.
  if (shared_.use_count() == 1) cupsSetPasswordCB2(&DeclinePassword, nullptr);
  ForgetCredentials();
  Disconnect();
}

void CupsSession::BeginAction() {
  if (shared_->actions++ == 0) shared_->waited = {};
}

void CupsSession::EndAction() { --shared_->actions; }

CupsSession::Clock::duration CupsSession::TimeLeft() const {
  const Clock::duration limit = std::chrono::seconds(kActionDeadlineSeconds);
  return shared_->actions > 0 ? limit - shared_->waited : limit;
}

CupsSession::Exchange::Exchange(CupsSession& session)
    : session_(session), outermost_(session.exchanges_ == 0), begun_(Clock::now()) {
  if (!outermost_) {
    Open();
    return;
  }
  const Clock::duration left = session_.TimeLeft();
  session_.timedOut_ = false;
  session_.prompted_ = {};
  session_.deadline_ = begun_ + std::min<Clock::duration>(std::chrono::seconds(kSchedulerDeadlineSeconds), left);
  // Nothing is asked again once the action has waited its share.
  if (left <= Clock::duration::zero()) {
    session_.timedOut_ = true;
    session_.Unreachable();
  }
  Open();
}

CupsSession::Exchange::Exchange(CupsSession& session, Clock::duration grace)
    : session_(session), outermost_(session.exchanges_ == 0), begun_(Clock::now()) {
  session_.timedOut_ = false;
  session_.prompted_ = {};
  session_.deadline_ = begun_ + grace;
  Open();
}

void CupsSession::Exchange::Open() {
  ++session_.exchanges_;
  previous_ = session_.shared_->exchanging;
  session_.shared_->exchanging = &session_;
}

CupsSession::Exchange::~Exchange() {
  Shared& shared = *session_.shared_;
  shared.exchanging = previous_;
  if (--session_.exchanges_ == 0 && outermost_ && shared.actions > 0) {
    shared.waited += Clock::now() - begun_ - session_.prompted_;
  }
}

void CupsSession::Unreachable() {
  // A late answer would be taken for the next request's: start afresh.
  Disconnect();
  peer_.Unreachable();
}

void CupsSession::CheckTimeLeft() {
  if (exchanges_ > 0 && Clock::now() >= deadline_) {
    timedOut_ = true;
    Unreachable();
  }
}

http_t* CupsSession::Connection() {
  if (exchanges_ == 0) deadline_ = Clock::now() + std::chrono::seconds(kSchedulerDeadlineSeconds);
  if (http_) return http_;
  const auto left = duration_cast<milliseconds>(deadline_ - Clock::now()).count();
  std::string why;
  http_ = peer_.Connect(static_cast<int>(std::max<long long>(left, 1)), why);
  if (!http_) peer_.Unreachable(why);
  httpSetTimeout(http_, kPollSeconds, &CupsSession::TimeoutCallback, this);
  return http_;
}

void CupsSession::Disconnect() {
  if (!http_) return;
  // Freed, the connection's memory would keep what was sent with it.
  if (!password_.empty()) WipeSentPassword(http_, cupsUser(), password_);
  httpClose(http_);
  http_ = nullptr;
}

int CupsSession::TimeoutCallback(http_t*, void* data) {
  // Waiting past the deadline is never right: the user waits with the window.
  auto& session = *static_cast<CupsSession*>(data);
  if (Clock::now() < session.deadline_) return 1;
  session.timedOut_ = true;
  return 0;
}

http_status_t CupsSession::AwaitStatus(http_t* http) {
  http_status_t status = HTTP_STATUS_CONTINUE;
  while (status == HTTP_STATUS_CONTINUE) {
    CheckTimeLeft();
    status = httpUpdate(http);
  }
  if (timedOut_) Unreachable();
  return status;
}

// Reads the answer's body, at most `limit` bytes of it; false when it ends
// before its end (the scheduler fell silent or closed the connection).
bool CupsSession::ReadBody(http_t* http, std::size_t limit, std::string& body, bool& tooLarge) {
  body.clear();
  tooLarge = httpGetLength2(http) > static_cast<off_t>(limit);
  if (tooLarge) return true;
  std::array<char, 65536> buffer{};
  for (;;) {
    CheckTimeLeft();  // a trickle of bytes never lets libcups's own timeout run
    const ssize_t read = httpRead2(http, buffer.data(), buffer.size());
    if (read <= 0) break;
    if (body.size() + static_cast<std::size_t>(read) > limit) {
      tooLarge = true;
      return true;
    }
    body.append(buffer.data(), static_cast<std::size_t>(read));
  }
  if (timedOut_) Unreachable();
  return httpGetState(http) == HTTP_STATE_WAITING;
}

void CupsSession::Authenticate(http_t* http, const std::string& resource) {
  if (cupsDoAuthentication(http, "POST", resource.c_str()) != 0) {
    peer_.AuthenticationFailed();
  }
  CheckTimeLeft();
  // The refusal's body is not read: the next attempt goes on a fresh connection.
  const auto left = duration_cast<milliseconds>(deadline_ - Clock::now()).count();
  if (httpReconnect2(http, static_cast<int>(std::max<long long>(left, 1)), nullptr) != 0) Unreachable();
}

Ipp CupsSession::Request(ipp_t* request, const std::string& resource) {
  IppAnswer answer = RequestWithData(request, resource, kMaxAnswerBytes);
  if (answer.tooLarge) Unreachable();
  return std::move(answer.response);
}

http_status_t CupsSession::AwaitAnswer(http_t* http, std::size_t limit, IppAnswer& answer) {
  const http_status_t status = AwaitStatus(http);
  if (status != HTTP_STATUS_OK) return status;
  std::string body;
  if (!ReadBody(http, limit, body, answer.tooLarge)) Unreachable();
  if (answer.tooLarge) {
    Disconnect();
    return status;
  }
  std::size_t end = 0;
  answer.response = ParseIpp(body, end);
  if (!answer.response) Unreachable();
  answer.data = body.substr(end);
  return status;
}

IppAnswer CupsSession::RequestWithData(ipp_t* request, const std::string& resource, std::size_t limit) {
  const Ipp owned(request);
  const Exchange exchange(*this);
  http_t* http = Connection();
  const CredentialsScope credentials(*this);
  for (int attempt = 1;; ++attempt) {
    CheckTimeLeft();
    http_status_t status = cupsSendRequest(http, owned.get(), resource.c_str(), ippLength(owned.get()));
    if (status == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED) peer_.AuthenticationFailed();
    IppAnswer answer;
    if (status == HTTP_STATUS_CONTINUE || status == HTTP_STATUS_OK) status = AwaitAnswer(http, limit, answer);
    if (status == HTTP_STATUS_OK) return answer;
    if (status == HTTP_STATUS_UNAUTHORIZED && attempt < kMaxAttempts) {
      Authenticate(http, resource);
    } else if (status == HTTP_STATUS_UNAUTHORIZED) {
      peer_.AuthenticationFailed();
    } else if (status == HTTP_STATUS_UPGRADE_REQUIRED && attempt < kMaxAttempts) {
      httpFlush(http);
      if (httpEncryption(http, HTTP_ENCRYPTION_REQUIRED) != 0) Unreachable();
    } else {
      // Anything but an IPP answer is not a scheduler we can use.
      Unreachable();
    }
  }
}

void CupsSession::StartDocument(ipp_t* request, const std::string& resource) {
  const Ipp owned(request);
  documentWantsPassword_ = false;
  http_t* http = Connection();
  CheckTimeLeft();
  const http_status_t status = cupsSendRequest(http, owned.get(), resource.c_str(), CUPS_LENGTH_VARIABLE);
  if (status == HTTP_STATUS_CONTINUE) return;
  if (status == HTTP_STATUS_UNAUTHORIZED || status == HTTP_STATUS_CUPS_AUTHORIZATION_CANCELED) {
    peer_.AuthenticationFailed();
  }
  Unreachable();
}

void CupsSession::WriteDocument(const char* data, std::size_t length) {
  CheckTimeLeft();
  const http_status_t status = http_ ? cupsWriteRequestData(http_, data, length) : HTTP_STATUS_ERROR;
  if (status == HTTP_STATUS_CONTINUE) return;
  if (status == HTTP_STATUS_UNAUTHORIZED) RefuseDocument();
  Unreachable();
}

Ipp CupsSession::FinishDocument() {
  CheckTimeLeft();
  // The last, empty chunk ends the document.
  if (!http_ || httpWrite2(http_, "", 0) < 0) Unreachable();
  IppAnswer answer;
  const http_status_t status = AwaitAnswer(http_, kMaxAnswerBytes, answer);
  if (status == HTTP_STATUS_UNAUTHORIZED) RefuseDocument();
  if (status != HTTP_STATUS_OK || answer.tooLarge) Unreachable();
  return std::move(answer.response);
}

void CupsSession::RefuseDocument() {
  documentWantsPassword_ = !asked_ && shared_->prompt;
  peer_.AuthenticationFailed();
}

bool CupsSession::AskPasswordForDocument(const std::string& resource) {
  if (!documentWantsPassword_ || !http_) return false;
  documentWantsPassword_ = false;
  const Exchange exchange(*this);
  // The refusal is still the connection's last answer: its challenge is answered.
  Authenticate(http_, resource);
  return true;
}

void CupsSession::CancelJob(const std::string& printerUri, int job) noexcept {
  try {
    const Exchange exchange(*this, milliseconds(kCancelGraceMilliseconds));
    ipp_t* request = ippNewRequest(IPP_OP_CANCEL_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri.c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    Request(request);
  } catch (...) {
    // The scheduler is out of reach: what the user is told is the first failure.
  }
}

void CupsSession::CheckReached() {
  const ipp_status_t status = cupsLastError();
  if (IsAuthenticationFailure(status)) peer_.AuthenticationFailed();
  // libcups says "internal error" for a connection that broke or an answer it could not read.
  const bool unusable =
      timedOut_ || !http_ || status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL;
  if (unusable) Unreachable();
}

const char* CupsSession::PasswordCallback(const char*, http_t*, const char*, const char*, void* data) {
  CupsSession* session = static_cast<Shared*>(data)->exchanging;
  return session ? session->AskPassword() : nullptr;
}

const char* CupsSession::AskPassword() {
  // One question per exchange: asked again means the password was refused.
  if (asked_ || !shared_->prompt) return nullptr;
  asked_ = true;
  // The user's time to answer is not the server's.
  const Clock::time_point asked = Clock::now();
  std::optional<Credentials> given = shared_->prompt(cupsUser(), Name());
  const Clock::duration answering = Clock::now() - asked;
  prompted_ += answering;
  deadline_ += answering;
  if (!given) return nullptr;
  if (!given->user.empty()) cupsSetUser(given->user.c_str());
  password_ = std::move(given->password);
  return password_.c_str();
}

void CupsSession::ForgetCredentials() {
  if (!password_.empty()) WipeSentPassword(http_, cupsUser(), password_);
  password_ = Secret();
  asked_ = false;
  if (http_) httpSetAuthString(http_, nullptr, nullptr);
}

CupsSession::CredentialsScope::CredentialsScope(CupsSession& session) : session_(session) {
  if (session_.credentialScopes_++ == 0) session_.asked_ = false;
}

CupsSession::CredentialsScope::~CredentialsScope() {
  if (--session_.credentialScopes_ == 0) session_.ForgetCredentials();
}

}  // namespace slide_rule
