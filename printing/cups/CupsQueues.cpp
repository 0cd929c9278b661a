/*
 * Lists the scheduler's queues with one IPP request, picks the default among them, and builds the
 * path and URI by which a queue is addressed. CupsQueues walks the answer's flat run of
 * attributes, has Read fill one record from them, and stores that record at each group's end.
 * CupsDefaultQueue and StateOf work on records fetched that way and keep no state of their own.
 * The connection, its deadline and the password belong to the session.
 */
#include "printing/cups/CupsQueues.h"

#include <algorithm>
#include <iterator>

#include "printing/cups/CupsSession.h"

namespace slide_rule {
namespace {

// The queue name without an instance ("Queue/instance").
std::string QueueOf(const char* destination) {
  std::string name = destination;
  // Without a slash, find gives npos and the whole name stays: "Office/draft" and "Office" both
  // give "Office".
  return name.substr(0, name.find('/'));
}

bool IsQueue(const std::vector<CupsQueue>& queues, const std::string& name) {
  return std::any_of(queues.begin(), queues.end(), [&](const CupsQueue& q) { return q.name == name; });
}

// The type is checked along with the name because ippGetString gives null for a value that is no
// string, and std::string cannot be built from null. An attribute of another type leaves the
// field's default, so an orientation sent as "no value" stays unset.
void Read(CupsQueue& queue, ipp_attribute_t* attribute, const std::string& key) {
  const ipp_tag_t type = ippGetValueTag(attribute);
  if (key == "printer-name" && type == IPP_TAG_NAME) {
    queue.name = ippGetString(attribute, 0, nullptr);
  } else if (key == "printer-is-accepting-jobs" && type == IPP_TAG_BOOLEAN) {
    queue.acceptingJobs = ippGetBoolean(attribute, 0) != 0;
  } else if (key == "printer-type" && type == IPP_TAG_ENUM) {
    // The value is a set of bits, so the default bit is masked out rather than compared.
    queue.schedulersDefault = (ippGetInteger(attribute, 0) & CUPS_PRINTER_DEFAULT) != 0;
  } else if (key == "orientation-requested-default" && type == IPP_TAG_ENUM) {
    queue.orientationDefault = ippGetInteger(attribute, 0);
  } else if (key == "printer-state" && type == IPP_TAG_ENUM) {
    queue.stopped = ippGetInteger(attribute, 0) == IPP_PSTATE_STOPPED;
  } else if (key == "printer-state-message" && type == IPP_TAG_TEXT) {
    queue.stateMessage = ippGetString(attribute, 0, nullptr);
  } else if (key == "printer-state-reasons" && type == IPP_TAG_KEYWORD) {
    for (int i = 0; i < ippGetCount(attribute); ++i) {
      const std::string reason = ippGetString(attribute, i, nullptr);
      if (reason != "none") queue.stateReasons.push_back(reason);
    }
  } else if (key == "printer-config-change-time" && type == IPP_TAG_INTEGER) {
    queue.configChanged = ippGetInteger(attribute, 0);
  } else if (key == "device-uri" && type == IPP_TAG_URI) {
    queue.deviceUri = ippGetString(attribute, 0, nullptr);
  }
}

bool IsUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

}  // namespace

std::string QueueResource(const std::string& queue) {
  // libcups's URI coding leaves '<', '>' and quotes as they are, and the
  // scheduler refuses a request line that holds them.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string resource = "/printers/";
  for (const char c : queue) {
    if (IsUnreserved(c)) {
      resource += c;
    } else {
      // Where char is signed, a byte above 127 would give a negative index into kHex. A space
      // (0x20) becomes "%20".
      const auto byte = static_cast<unsigned char>(c);
      resource += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return resource;
}

bool SchedulerIsLocal() {
  const std::string server = cupsServer();
  return server.empty() || server[0] == '/' || server == "localhost" || server.rfind("localhost:", 0) == 0;
}

std::string PrinterUri(const std::string& queue) {
  char uri[HTTP_MAX_URI];
  // The name goes in raw because httpAssembleURI encodes it; a name from QueueResource would turn
  // "%20" into "%2520".
  httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                  ("/printers/" + queue).c_str());
  return uri;
}

std::vector<CupsQueue> CupsQueues(CupsSession& session) {
  static const char* const kAttributes[] = {
      "printer-name",  "printer-is-accepting-jobs", "printer-type",          "orientation-requested-default",
      "printer-state", "printer-state-message",     "printer-state-reasons", "printer-config-change-time",
      "device-uri"};
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  // Request takes ownership and frees the message even when it throws, so it must not be deleted
  // here.
  const Ipp response = session.Request(request);
  std::vector<CupsQueue> queues;
  if (!response) return queues;  // the scheduler answered: no queues

  // Each printer is one group of attributes; groups are separated by an
  // attribute without a name.
  CupsQueue current;
  // Records without a name are dropped, so the groups before the first printer add nothing. The
  // reset keeps one printer's optional values from leaking into the next.
  auto finish = [&] {
    if (!current.name.empty()) queues.push_back(current);
    current = CupsQueue{};
  };
  for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute;
       attribute = ippNextAttribute(response.get())) {
    const char* name = ippGetName(attribute);
    if (!name || ippGetGroupTag(attribute) != IPP_TAG_PRINTER) {
      finish();
      continue;
    }
    Read(current, attribute, name);
  }
  // No separator follows the last group, so without this call the last printer would be lost.
  finish();
  return queues;
}

std::string StateOf(const CupsQueue& queue) {
  if (!queue.stateMessage.empty()) return queue.stateMessage;
  std::string reasons;
  // "media-empty" and "door-open" give "media-empty, door-open".
  for (const std::string& reason : queue.stateReasons) reasons += (reasons.empty() ? "" : ", ") + reason;
  return reasons;
}

std::optional<std::string> CupsDefaultQueue(CupsSession& session, const std::vector<CupsQueue>& queues) {
  // Asks the scheduler only when the user has no default of their own.
  const CupsSession::Exchange exchange(session);
  const char* chosen = cupsGetDefault2(session.Connection());
  // Null can mean no default or a failed exchange; this throws for silence or a refused password,
  // and otherwise the search below goes on.
  if (!chosen) session.CheckReached();
  if (chosen) {
    const std::string queue = QueueOf(chosen);
    if (IsQueue(queues, queue)) return queue;
  }
  // A user default that names no queue (any more) leaves the scheduler's.
  const auto found = std::find_if(queues.begin(), queues.end(), [](const CupsQueue& q) { return q.schedulersDefault; });
  if (found == queues.end()) return std::nullopt;
  return found->name;
}

}  // namespace slide_rule
