#pragma once
// Opening a document or an address with the user's preferred application, as the platform's shell
// does: "open" hands the target to xdg-open (or runs it, if it is an executable file), with every
// argument passed as it is, never through a shell. Under the headless back end requests are only
// recorded, so tests never start a browser.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sys/WinTypes.h"

namespace sys {

struct ShellRequest {
    std::string verb;    // empty for the default verb
    std::string target;  // file, folder or address
    std::string params;  // arguments for an executable target
    std::string folder;  // working folder, empty for the current one
    int show = 0;
};

// Carries out a request; returns a value above 32 on success, else one of the platform's codes.
intptr_t shellExecute(const ShellRequest& request);

// The program that opens documents and addresses ("xdg-open" unless replaced, e.g. by a test).
void setShellOpenCommand(std::string command);
// Recording instead of launching: forced on or off, or (nullopt) chosen by QUIZ_BACKEND=headless.
void setShellRecording(std::optional<bool> record);
std::vector<ShellRequest> shellRecord();
void clearShellRecord();

// Splits a parameter string into arguments: blanks separate, double quotes group, \" is a quote.
std::vector<std::string> splitShellParams(const std::string& params);

}  // namespace sys

constexpr intptr_t SE_ERR_FNF = 2;
constexpr intptr_t SE_ERR_PNF = 3;
constexpr intptr_t SE_ERR_ACCESSDENIED = 5;
constexpr intptr_t SE_ERR_OOM = 8;
constexpr intptr_t SE_ERR_NOASSOC = 31;

// ShellExecuteA(hwnd, verb, file, params, dir, show). The owner window only matters for dialogs the
// platform might show, which we do not, so any window handle (or 0) is accepted; the show command
// (SW_SHOWNORMAL, from the window system's Messages.h) is recorded and otherwise left to the opened
// application. The result is a number, above 32 on success.
template <class Window>
intptr_t ShellExecuteA(Window, LPCSTR verb, LPCSTR file, LPCSTR params, LPCSTR dir, int show) {
    return sys::shellExecute({verb ? verb : "", file ? file : "", params ? params : "", dir ? dir : "", show});
}
