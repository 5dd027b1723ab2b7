"""Looking at and closing the panel window on a virtual screen without a window manager.

xdotool finds windows and reads their geometry; the close request is the WM_DELETE_WINDOW
message a window manager sends for the close button, sent through libX11 with ctypes.
"""
import ctypes
import ctypes.util
import os
import subprocess

PANEL_TITLE = "Veltra Front Panel"


def _env(screen):
    return dict(os.environ, DISPLAY=screen.display)


def find_windows(screen, title=PANEL_TITLE):
    """Ids of the windows whose title contains title (a regular expression)."""
    out = subprocess.run(["xdotool", "search", "--name", title], env=_env(screen),
                         capture_output=True, text=True)
    return [int(w) for w in out.stdout.split()]


def geometry(screen, window):
    """The window's X, Y, WIDTH and HEIGHT as xdotool reports them."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window)], env=_env(screen),
                         capture_output=True, text=True, check=True)
    pairs = (line.split("=", 1) for line in out.stdout.splitlines() if "=" in line)
    return {key: int(value) for key, value in pairs if key in ("X", "Y", "WIDTH", "HEIGHT")}


def screenshot(screen, path):
    """The whole virtual screen as a PNG file."""
    subprocess.run(["import", "-window", "root", path], env=_env(screen), check=True)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33


def request_close(screen, window):
    """Asks the window to close, as a window manager's close button does."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_XEvent)]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(screen.display.encode())
    if not display:
        raise RuntimeError("cannot open display " + screen.display)
    try:
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        if not x11.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
            raise RuntimeError("the close request could not be sent")
    finally:
        x11.XCloseDisplay(display)  # flushes the request
