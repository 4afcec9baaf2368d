// The operating system's version, clocks, environment and processes on Windows.
#include <windows.h>

// psapi.h needs windows.h first.
#include <psapi.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/Path.h"
#include "platform/System.h"

namespace qv::platform {

OsVersion OperatingSystemVersion() {
  // GetVersionEx answers the version the program is manifested for; RtlGetVersion tells the truth.
  using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  auto proc = ntdll != nullptr ? reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void (*)()>(
                                     GetProcAddress(ntdll, "RtlGetVersion")))
                               : nullptr;
  if (proc != nullptr && proc(&info) == 0)
    return {static_cast<int>(info.dwMajorVersion), static_cast<int>(info.dwMinorVersion)};
  return {};
}

uint64_t PeakMemoryBytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
}

double MonotonicSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) * 1e-7;  // 100 ns units
}

void SetEnvironmentValue(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

bool ForkSupported() {
  return false;
}

int ForkProcess() {
  return -1;
}

ProcessEnd WaitForProcess(int) {
  return {true, -1, 0};
}

ProcessEnd WaitForProcess(int, ProcessUsage&) {
  return {true, -1, 0};
}

std::string ReplaceWithProgram(const std::vector<std::string>&) {
  return "not offered on Windows";
}

std::pair<int, ProcessEnd> WaitForAnyProcess() {
  return {-1, {true, -1, 0}};
}

bool RedirectStandardStream(int, const std::string&) {
  return false;
}

void ExitAtOnce(int status) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  // Ending the process the ordinary way would detach every loaded module, running the static
  // destructors of each; terminating it runs none.
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace qv::platform
