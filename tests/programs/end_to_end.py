#!/usr/bin/env python3
"""The built programs as a user meets them: Kelvaro and doc as processes under Xvfb, driven by the keyboard.

Logs in, imports a folder of photographs, searches for one, exports it as an album, and starts the album's own
viewer there. Usage: end_to_end.py BIN_FOLDER [FOLDER]: a copy of the album is left in FOLDER.
"""
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

BIN = sys.argv[1]
KEPT_ALBUM = sys.argv[2] if len(sys.argv) > 2 else None
WAIT = 180  # a loaded machine runs many windows of other tests at the same time


def wait_for(what, condition, seconds=WAIT):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        result = condition()
        if result:
            return result
        time.sleep(0.2)
    raise SystemExit(f"timed out waiting for {what}")


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                       pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        self.name = ":" + os.read(read, 16).decode().strip()
        os.close(read)
        # As on a desktop, new windows are activated and take the keyboard.
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env={**os.environ, "DISPLAY": self.name},
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1)

    def tool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env={**os.environ, "DISPLAY": self.name},
                              capture_output=True, text=True).stdout.strip()

    def window(self, title, seconds=WAIT):
        """The visible window whose title is exactly this one, once it has the focus."""
        found = wait_for(f"the window {title}",
                         lambda: self.tool("search", "--onlyvisible", "--name", f"^{title}$").split(), seconds)[-1]
        self.tool("windowactivate", "--sync", found)
        wait_for(f"the focus on {title}", lambda: self.tool("getactivewindow") == found)
        time.sleep(1)  # for the window to give its own focus, also on a loaded machine
        return found

    def gone(self, window):
        wait_for("a window to close", lambda: window not in self.tool("search", "--onlyvisible", "--name", ".").split())

    def type(self, text):
        self.tool("type", "--delay", "20", text)

    def keys(self, *keys):
        for key in keys:
            self.tool("key", "--delay", "60", key)
            time.sleep(0.15)



def main():
    home = tempfile.mkdtemp(prefix="orvane-e2e-")
    display = Display()
    environment = {**os.environ, "LC_ALL": "C.UTF-8"}
    for variable in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        environment.pop(variable, None)
    processes = []
    try:
        run(display, home, environment, processes)
    except SystemExit:
        subprocess.run(["import", "-display", display.name, "-window", "root", f"{home}/failure.png"])
        print(f"The screen at the failure: {home}/failure.png; the logs lie beside it.", file=sys.stderr)
        raise
    finally:
        for process in reversed(processes):
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        display.manager.terminate()
        display.server.terminate()


def run(display, home, environment, processes):
    server = subprocess.Popen([f"{BIN}/Kelvaro", "--port", "0"], env={**environment, "ORVANE_HOME": f"{home}/server"},
                              stdout=subprocess.PIPE, stderr=open(f"{home}/server.log", "w"), text=True)
    processes.append(server)
    said = {}
    while "listening" not in said:
        line = server.stdout.readline()
        if not line:
            raise SystemExit("the server did not start")
        key, _, value = line.strip().partition("=")
        said[key] = value

    photos = f"{home}/photos"  # typed into a field that completes names: plain letters type reliably
    os.makedirs(photos)
    for name, colours in (("长城", "red-yellow"), ("西湖", "blue-green"), ("故宫", "purple-orange")):
        subprocess.run(["convert", "-size", "640x480", f"gradient:{colours}", f"{photos}/{name}.jpg"], check=True)

    client = subprocess.Popen([f"{BIN}/doc"], env={**environment, "DISPLAY": display.name,
                                                   "ORVANE_HOME": f"{home}/client", "ORVANE_SERVER": said["listening"]},
                              stderr=open(f"{home}/client.log", "w"))
    processes.append(client)

    login = display.window("登录系统")
    for attempt in range(3):  # a key that a loaded machine lost shows as a refused login: say it again
        display.keys(*["shift+Tab"] * 4)  # from the OK button, which has the focus, back to the login name
        display.keys("ctrl+a")
        display.type("admin")
        display.keys("Return")  # on to the password
        display.keys("ctrl+a")
        display.type(said["admin-password"])
        display.keys("Return")
        if display.tool("search", "--sync", "--onlyvisible", "--name", "^(Orvane|警告|错误|提示)$"):
            if display.tool("search", "--onlyvisible", "--name", "^Orvane$"):
                break
            display.window("(警告|错误|提示)")
            display.keys("Return")
            display.window("登录系统")
    display.window("Orvane")
    display.gone(login)

    display.keys("alt+o", "b", "c")
    display.window("选择路径")
    display.keys("ctrl+a")
    display.type(photos)
    display.keys("Tab", "alt+o")
    display.window("提示")
    display.keys("Return")
    database = sqlite3.connect(f"{home}/server/Merrowin.db")
    wait_for("three records", lambda: database.execute("select count(*) from Doc").fetchone()[0] == 3)

    display.window("Orvane")
    display.keys("alt+o", "q")
    search = display.window("档案检索")
    display.keys("alt+r", "Tab")  # the page, and its field for the words
    display.type("西湖")
    display.keys("alt+f")
    time.sleep(1)
    display.keys("alt+x")
    display.window("Orvane")

    album = f"{home}/album"
    os.makedirs(album)
    display.keys("alt+o", "w", "a")
    display.window("选择输出文件夹")
    display.type(album)
    display.keys("Return")
    viewer = f"{album}/电子相册.exe"
    wait_for("the album", lambda: os.path.exists(viewer) and any(
        name.endswith(".jpg") for name in os.listdir(f"{album}/PhotoData")))
    exported = sorted(os.listdir(f"{album}/PhotoData"))
    texts = [open(f"{album}/PhotoData/{name}", encoding="gb18030").read() for name in exported if name.endswith(".txt")]
    if [name for name in exported if name.endswith(".jpg")] == [] or not any("西湖" in text for text in texts) \
            or any("长城" in text or "故宫" in text for text in texts):
        raise SystemExit(f"the album does not hold just the photograph found: {exported}")

    shown = subprocess.Popen([viewer], cwd=album, env={**environment, "DISPLAY": display.name,
                                                       "ORVANE_HOME": f"{home}/viewer"})
    processes.append(shown)
    display.window("电子相册")
    time.sleep(1)
    subprocess.run(["import", "-display", display.name, "-window", "root", f"{home}/album.png"])
    if KEPT_ALBUM:
        shutil.rmtree(KEPT_ALBUM, ignore_errors=True)
        shutil.copytree(album, KEPT_ALBUM)
    print(f"imported 3, exported {len(exported)} files, the viewer opened: 1 passed, 0 failed")


main()
