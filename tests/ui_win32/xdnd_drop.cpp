// xdnd_drop WINDOW X Y URI...: drops the files on the X window WINDOW at
// the root position X Y as a Linux file manager does, by the XDND protocol
// (version 5): Enter and Position, on the window's Status a Drop, the list
// handed over as text/uri-list. Wine turns such a drop on a window with
// WS_EX_ACCEPTFILES into WM_DROPFILES. A Linux program of the drive's
// (tests/ui_win32/drive_window.sh): an OLE drag from another Wine process
// finds no target there, and a posted WM_DROPFILES carries memory of the
// sender's. Exits 0 once the window has taken the drop, 1 when it refuses
// it, 2 with no answer within 10 seconds.
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

Display* display = nullptr;

Atom AtomOf(const char* name) { return XInternAtom(display, name, False); }

void Send(Window target, const char* type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = AtomOf(type);
  event.xclient.format = 32;
  const long data[5] = {l0, l1, l2, l3, l4};
  for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// Hands the list to the window that asks for it; nothing in another form.
void AnswerRequest(const XSelectionRequestEvent& request, const std::string& uris) {
  XEvent answer{};
  answer.xselection.type = SelectionNotify;
  answer.xselection.requestor = request.requestor;
  answer.xselection.selection = request.selection;
  answer.xselection.target = request.target;
  answer.xselection.time = request.time;
  answer.xselection.property = None;
  if (request.target == AtomOf("text/uri-list")) {
    XChangeProperty(display, request.requestor, request.property, request.target, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                    static_cast<int>(uris.size()));
    answer.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &answer);
  XFlush(display);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fputs("usage: xdnd_drop WINDOW X Y URI...\n", stderr);
    return 64;
  }
  display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("xdnd_drop: no X display\n", stderr);
    return 64;
  }
  const Window target = std::strtoul(argv[1], nullptr, 0);
  const long x = std::atol(argv[2]);
  const long y = std::atol(argv[3]);
  std::string uris;
  for (int i = 4; i < argc; ++i) uris += std::string(argv[i]) + "\r\n";

  const Window source =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  const long self = static_cast<long>(source);
  XSetSelectionOwner(display, AtomOf("XdndSelection"), source, CurrentTime);
  Send(target, "XdndEnter", self, 5L << 24, static_cast<long>(AtomOf("text/uri-list")), None,
       None);
  Send(target, "XdndPosition", self, 0, (x << 16) | y, CurrentTime,
       static_cast<long>(AtomOf("XdndActionCopy")));

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool dropped = false;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!XPending(display)) {
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 100);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      AnswerRequest(event.xselectionrequest, uris);
    } else if (event.type == ClientMessage) {
      const XClientMessageEvent& message = event.xclient;
      if (message.message_type == AtomOf("XdndFinished")) return 0;
      if (message.message_type != AtomOf("XdndStatus") || dropped) continue;
      if (!(message.data.l[1] & 1)) {
        Send(target, "XdndLeave", self, 0, 0, 0, 0);
        std::fputs("xdnd_drop: the window refuses the drop\n", stderr);
        return 1;
      }
      Send(target, "XdndDrop", self, 0, CurrentTime, 0, 0);
      dropped = true;
    }
  }
  std::fputs("xdnd_drop: no answer from the window\n", stderr);
  return 2;
}
