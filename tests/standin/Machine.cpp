/*
 * Keeps the one simulated computer and the bookkeeping that its Windows calls share. A call goes
 * through Enter, which logs it, runs any hook and decides whether it fails; Find then turns the
 * handle back into its entry in Objects. A device records what is written to it and schedules the
 * cutter's replies, so they arrive only when virtual time reaches them.
 */
#include "tests/standin/Machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace standin {
namespace {

TMachine* Current = nullptr;

}  // namespace

TMachine& Machine() { return *Current; }

TMachine::TMachine() { EXPECT_EQ(std::exchange(Current, this), nullptr); }

TMachine::~TMachine() {
  EXPECT_EQ(OpenHandles(), TTexts{}) << "handles were left open";
  // Queued events hold plain pointers to devices, so they must go before the members of this
  // machine do.
  CancelScheduledEvents();
  Current = nullptr;
}

void TMachine::Fail(const std::string& function, DWORD error, int times, int spare) {
  FFailures[function] = {error, times, spare};
}

TTexts TMachine::TakeCalls(const TTexts& functions) {
  // This empties the whole log, so calls that the filter drops are gone for later callers too.
  TTexts calls = std::exchange(FCalls, {});
  std::erase_if(calls, [&](const std::string& call) {
    return std::ranges::none_of(functions,
                                [&](const auto& name) { return call.starts_with(name); });
  });
  return calls;
}

TTexts TMachine::OpenHandles() const {
  TTexts kinds;
  for (const TKernelObject& object : Objects) {
    if (object.Open) kinds.push_back(object.Kind);
  }
  std::ranges::sort(kinds);
  return kinds;
}

bool TMachine::Enter(const std::string& function, const std::string& arguments) {
  FCalls.push_back(arguments.empty() ? function : function + " " + arguments);
  // The hook runs before the failure is looked up, so it can call Fail for this very call.
  if (const auto hook = Before.find(function); hook != Before.end()) Fire(hook->second);
  const auto found = FFailures.find(function);
  if (found == FFailures.end()) return true;
  TFailure& failure = found->second;
  // Spare calls are used up first and leave Times alone. With Times 2 and Spare 1, call 1
  // succeeds, calls 2 and 3 fail and call 4 succeeds again.
  if (failure.Spare-- > 0 || failure.Times-- <= 0) return true;
  return Refuse(failure.Error);
}

TKernelObject* TMachine::NewHandle(const std::string& kind, TDevice* device) {
  // A handle is the address of its entry. Objects is a deque, so adding one leaves the earlier
  // addresses valid.
  TKernelObject& object = Objects.emplace_back();
  object.Kind = kind;
  object.Device = device;
  if (device) ++device->OpenHandles;
  return &object;
}

TKernelObject* TMachine::Find(HANDLE handle) {
  auto* const object = static_cast<TKernelObject*>(handle);
  if (object && handle != INVALID_HANDLE_VALUE && object->Open) return object;
  Refuse(InvalidHandle);
  return nullptr;
}

BOOL TMachine::Release(HANDLE handle, const std::string& kind) {
  TKernelObject* const object = Find(handle);
  if (!object || object->Kind != kind) {
    ADD_FAILURE() << "released something that is not an open " << kind;
    return FALSE;
  }
  object->Open = false;
  if (object->Device) --object->Device->OpenHandles;
  return TRUE;
}

BOOL Refuse(DWORD error) {
  SetLastError(error);
  return FALSE;
}

DWORD TDevice::Accept(std::string_view bytes) {
  if (DropsLastByte) bytes.remove_suffix(1);
  Writes.emplace_back(bytes);
  WriteTimes.push_back(Now());
  if (Cutter) {
    for (const sim::TReply& reply : Cutter->Receive(bytes)) {
      After(reply.Delay, [this, reply] { Say(reply.Text + "\r\n"); });
    }
  }
  return static_cast<DWORD>(bytes.size());
}

DWORD TDevice::Take(void* buffer, DWORD capacity) {
  if (Messages.empty()) return 0;
  // A message longer than the buffer keeps its rest at the front: "abcde" with room for 3 gives
  // "abc", then "de".
  const std::size_t count = Messages.front().copy(static_cast<char*>(buffer), capacity);
  if (Messages.front().erase(0, count).empty()) Messages.pop_front();
  return static_cast<DWORD>(count);
}

}  // namespace standin
