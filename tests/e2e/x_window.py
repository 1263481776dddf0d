#!/usr/bin/env python3
"""Acts on the X window whose title is TITLE as a player would, once it has appeared (within 60 s), and a moment later:
    x_window.py TITLE close        asks it to close, as a window manager's close button does (WM_DELETE_WINDOW)
    x_window.py TITLE keys K...    presses and releases each key (X key names: s, k, Return ...) in turn
Exit 0 once done, 1 when no such window came."""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XFetchName.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(ctypes.c_char_p)]
x11.XFree.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class KeyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", Window), ("root", Window), ("subwindow", Window),
                ("time", ctypes.c_ulong), ("x", ctypes.c_int), ("y", ctypes.c_int), ("x_root", ctypes.c_int),
                ("y_root", ctypes.c_int), ("state", ctypes.c_uint), ("keycode", ctypes.c_uint),
                ("same_screen", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("xkey", KeyEvent), ("pad", ctypes.c_long * 24)]


def find(display, window, title):
    name = ctypes.c_char_p()
    if x11.XFetchName(display, window, ctypes.byref(name)) and name.value:
        found = name.value.decode(errors="replace") == title
        x11.XFree(name)
        if found:
            return window
    root, parent, children, count = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count)):
        return None
    try:
        for i in range(count.value):
            hit = find(display, children[i], title)
            if hit:
                return hit
    finally:
        if children:
            x11.XFree(children)
    return None


# The game may close its window while keys are still being sent: such errors are not ours to stop on.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignore_errors = ErrorHandler(lambda display, error: 0)
x11.XSetErrorHandler.argtypes = [ErrorHandler]
x11.XSetErrorHandler.restype = ctypes.c_void_p


def main():
    title = sys.argv[1]
    x11.XSetErrorHandler(ignore_errors)
    display = x11.XOpenDisplay(None)
    if not display:
        print("x_window: no X display")
        return 1
    window = None
    for _ in range(600):
        window = find(display, x11.XDefaultRootWindow(display), title)
        if window:
            break
        time.sleep(0.1)
    if not window:
        print("x_window: no window titled " + title)
        return 1
    time.sleep(1 if sys.argv[2] == "close" else 4)  # past the game's first frames; for keys, past its intro
    if sys.argv[2] == "close":
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = window
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        print("x_window: asked " + title + " to close")
    else:
        for key in sys.argv[3:]:
            for kind, mask in ((2, 1), (3, 2)):  # KeyPress, KeyRelease
                event = XEvent()
                event.xkey.type = kind
                event.xkey.window = window
                event.xkey.root = x11.XDefaultRootWindow(display)
                event.xkey.same_screen = 1
                event.xkey.keycode = x11.XKeysymToKeycode(display, x11.XStringToKeysym(key.encode()))
                x11.XSendEvent(display, window, 1, mask, ctypes.byref(event))
                x11.XFlush(display)
                time.sleep(0.3)
        print("x_window: pressed " + " ".join(sys.argv[3:]))
    x11.XFlush(display)
    x11.XCloseDisplay(display)
    return 0


sys.exit(main())
