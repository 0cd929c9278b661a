/*
 * Asks the scheduler over IPP for its queues and its default, and turns the replies into plain
 * values. CupsQueues cuts the flat attribute list of one reply into a record per printer;
 * CupsDefaultQueue takes such a list and accepts only a default found in it. A failed request
 * gives an empty list or no default, not an exception.
 */
#include "output/printing/CupsQueues.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace slide_rule {
namespace {

// Used for responses only: cupsDoRequest frees the request it is given, but its response belongs
// to the caller.
struct IppDeleter {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// The queue name without an instance ("Queue/instance").
std::string QueueOf(const char* destination) {
  // "Office/draft" gives "Office". Without a slash find returns npos, and substr keeps the whole
  // name.
  std::string name = destination;
  return name.substr(0, name.find('/'));
}

bool IsQueue(const std::vector<CupsQueue>& queues, const std::string& name) {
  return std::any_of(queues.begin(), queues.end(), [&](const CupsQueue& q) { return q.name == name; });
}

}  // namespace

std::vector<CupsQueue> CupsQueues() {
  static const char* const kAttributes[] = {"printer-name", "printer-is-accepting-jobs",
                                            "orientation-requested-default"};
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
  Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  std::vector<CupsQueue> queues;
  if (!response) return queues;

  // Each printer is one group of attributes; groups are separated by an
  // attribute without a name.
  CupsQueue current;
  // Tells a group that brought a printer name from one that did not. The attributes ahead of the
  // first printer also reach finish, and without this flag they would add a nameless queue.
  bool named = false;
  auto finish = [&] {
    if (named) queues.push_back(current);
    current = CupsQueue{};
    named = false;
  };
  for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute;
       attribute = ippNextAttribute(response.get())) {
    const char* name = ippGetName(attribute);
    if (!name || ippGetGroupTag(attribute) != IPP_TAG_PRINTER) {
      finish();
      continue;
    }
    const std::string key = name;
    // The value tag is checked before the value is read, because ippGetString returns null for a
    // value that is not a string, and a std::string cannot be made from null.
    if (key == "printer-name" && ippGetValueTag(attribute) == IPP_TAG_NAME) {
      current.name = ippGetString(attribute, 0, nullptr);
      named = true;
    } else if (key == "printer-is-accepting-jobs" && ippGetValueTag(attribute) == IPP_TAG_BOOLEAN) {
      // A queue whose reply lacks this attribute stays at false, and is then not printed to.
      current.acceptingJobs = ippGetBoolean(attribute, 0) != 0;
    } else if (key == "orientation-requested-default" && ippGetValueTag(attribute) == IPP_TAG_ENUM) {
      current.orientationDefault = ippGetInteger(attribute, 0);
    }
  }
  // No separator follows the last printer, so its record is closed here.
  finish();
  return queues;
}

std::optional<std::string> CupsDefaultQueue(const std::vector<CupsQueue>& queues) {
  if (const char* user = cupsGetDefault2(CUPS_HTTP_DEFAULT)) {
    const std::string queue = QueueOf(user);
    if (IsQueue(queues, queue)) return queue;
  }
  // A user default that names no queue (any more) leaves the scheduler's.
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
  const char* attribute = "printer-name";
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, &attribute);
  Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
  if (!response) return std::nullopt;
  ipp_attribute_t* name = ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME);
  // A reply without the name means that the scheduler has no default.
  if (!name) return std::nullopt;
  const std::string queue = ippGetString(name, 0, nullptr);
  // The default comes from a separate request, so it may name a queue that the given list does not
  // hold.
  if (!IsQueue(queues, queue)) return std::nullopt;
  return queue;
}

}  // namespace slide_rule
