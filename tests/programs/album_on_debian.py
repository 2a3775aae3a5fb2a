#!/usr/bin/env python3
"""An exported album on a computer that has nothing of Orvane: a minimal Debian 12 with only an X server added.

Makes that system once with debootstrap, from the mirror that this computer's apt uses, and keeps it in the build
folder. Copies the album into it and checks there that ldd of every program and library of the album names nothing
outside the album but what every desktop computer has, and that the album's viewer lists the groups and shows the
photograph; then that it shows a photograph of each format that it reads. Skips only where no mirror can be reached.
Must run as root, for debootstrap and chroot. Usage: album_on_debian.py BUILD_FOLDER ALBUM
"""
import fcntl
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import urllib.request

BUILD, ALBUM = sys.argv[1], sys.argv[2]
SUITE = "bookworm"
ROOT = f"{BUILD}/debian-12-minimal"
INSIDE = "/tmp/orvane-album"  # where the album lies in that system
SCREEN = (1024, 768)
WAIT = 120  # a loaded machine runs many tests at the same time
SKIPPED = 77

# What the album's programs may take from the computer: the C and C++ runtime, X11, xcb, xkbcommon, GL and EGL,
# fontconfig, FreeType, zlib, expat, D-Bus and GLib.
COMPUTERS_OWN = re.compile(
    r"^(linux-vdso|ld-linux-x86-64|libc|libm|libdl|libpthread|librt|libresolv|libutil|libstdc\+\+|libgcc_s"
    r"|libX[A-Za-z0-9-]*|libSM|libICE|libxcb[a-z0-9-]*|libxkbcommon(-x11)?|libGL[A-Za-z]*|libEGL|libOpenGL"
    r"|libfontconfig|libfreetype|libz|libexpat|libdbus-1|lib(glib|gobject|gio|gmodule|gthread)-2\.0)\.so")


def fail(message):
    print(message, file=sys.stderr, flush=True)
    print("0 passed, 1 failed")
    sys.exit(1)


def skip(message):
    print(f"Skipped: {message}")
    sys.exit(SKIPPED)


def mirrors():
    """The Debian mirrors of this computer's apt sources, in both of their formats."""
    found = []
    for path in sorted(glob.glob("/etc/apt/sources.list.d/*.sources")):
        for stanza in re.split(r"\n\s*\n", open(path).read()):
            fields = dict(re.findall(r"^([A-Za-z-]+):\s*(.*)$", stanza, re.M))
            if "deb" in fields.get("Types", "").split() and SUITE in fields.get("Suites", "").split() \
                    and fields.get("Enabled", "yes") != "no":
                found += fields.get("URIs", "").split()
    for path in ["/etc/apt/sources.list", *sorted(glob.glob("/etc/apt/sources.list.d/*.list"))]:
        if os.path.exists(path):
            for line in open(path):
                words = re.sub(r"\[[^]]*\]", "", line.split("#")[0]).split()
                if len(words) >= 3 and words[0] == "deb" and words[2] == SUITE:
                    found.append(words[1])
    return [mirror.rstrip("/") for mirror in found if mirror.startswith(("http://", "https://"))]


def reachable(mirror):
    try:
        with urllib.request.urlopen(f"{mirror}/dists/{SUITE}/Release", timeout=30) as answer:
            return answer.status == 200
    except OSError:
        return False


def make_root():
    """The minimal system, made once: a made one has its mark, and an interrupted one is made again."""
    mark = f"{ROOT}/.made-by-the-album-test"
    if os.path.exists(mark):
        return
    candidates = mirrors()
    mirror = next((mirror for mirror in candidates if reachable(mirror)), None)
    if not mirror:
        skip(f"debootstrap cannot reach a Debian mirror (this computer's apt sources name {candidates or 'none'})")
    partial = f"{ROOT}.partial"
    shutil.rmtree(partial, ignore_errors=True)
    print(f"Making a minimal Debian 12 with an X server from {mirror} ...", flush=True)
    made = subprocess.run(["debootstrap", "--variant=minbase", "--include=xvfb", SUITE, partial, mirror],
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if made.returncode != 0:
        fail(f"debootstrap failed:\n{made.stdout[-4000:]}")
    open(f"{partial}/.made-by-the-album-test", "w").close()
    shutil.rmtree(ROOT, ignore_errors=True)
    os.rename(partial, ROOT)


def inside(*command, **options):
    """A command in the minimal system, in namespaces of its own: it sees only that system, its own /proc and no
    network, and whatever it leaves running ends with it."""
    return subprocess.Popen(["unshare", "--mount", "--pid", "--net", "--fork", f"--mount-proc={ROOT}/proc",
                             "chroot", ROOT, *command], **options)


def copy_album(source, extra=None):
    """The album as a user copies it, with links followed; `extra` replaces its photographs."""
    target = ROOT + INSIDE
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(source, target, ignore=shutil.ignore_patterns("PhotoData") if extra else None)
    if extra:
        os.makedirs(f"{target}/PhotoData")
        for name, content in extra.items():
            with open(f"{target}/PhotoData/{name}", "wb") as file:
                file.write(content)


def check_libraries():
    programs = []
    for folder, _, names in os.walk(ROOT + INSIDE):
        for name in names:
            with open(f"{folder}/{name}", "rb") as file:
                if file.read(4) == b"\x7fELF":
                    programs.append(f"{folder}/{name}"[len(ROOT):])
    listed = inside("/bin/sh", "-c", 'for f in "$@"; do echo "== $f"; ldd "$f"; done', "sh", *programs,
                    stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    output = listed.communicate()[0]
    faults, current, outside = [], None, set()
    for line in output.splitlines():
        if line.startswith("== "):
            current = line[3:]
            continue
        line = line.strip()
        name, _, resolved = line.partition(" => ")
        path = resolved.split(" (")[0] if resolved else name.split(" (")[0]
        if "not found" in line or (path.startswith("/") and not path.startswith(INSIDE + "/")
                                   and not COMPUTERS_OWN.match(os.path.basename(path))):
            faults.append(f"{current}: {line}")
        elif path.startswith("/") and not path.startswith(INSIDE + "/"):
            outside.add(os.path.basename(path))
    if faults:
        fail("Libraries outside the album, or missing:\n" + "\n".join(faults))
    print(f"ldd of the album's {len(programs)} programs and libraries names of the computer's own only "
          + " ".join(sorted(outside)))
    return len(programs)


def screen_pixels(path):
    raw = subprocess.run(["convert", f"xwd:{path}", "-depth", "8", "rgb:-"], capture_output=True).stdout
    return raw if len(raw) == SCREEN[0] * SCREEN[1] * 3 else None


def link_lines(pixels, width=250):
    """The lines of the group list: bands of rows of its left panel that hold the blue of a link, with more than the
    gaps inside a line of characters between them."""
    lines, last = 0, -100
    for y in range(SCREEN[1]):
        row = pixels[y * SCREEN[0] * 3:(y * SCREEN[0] + width) * 3]
        if any(row[x + 2] > 200 and row[x] < 150 and row[x + 1] < 150 for x in range(0, len(row), 3)):
            lines += y - last > 5
            last = y
    return lines


def near(pixel, colour, tolerance=16):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, colour))


def shown(pixels, colour, tolerance):
    """How many pixels of the right side, where the photograph is, have nearly that colour."""
    return sum(near(pixels[i:i + 3], colour, tolerance) for y in range(80, 440, 4)
               for i in range(((y * SCREEN[0]) + 260) * 3, ((y * SCREEN[0]) + 880) * 3, 12))


def view(what, groups, colour, tolerance=16):
    """Starts the album's viewer in the minimal system until its screen shows the groups and the photograph."""
    screen = f"{ROOT}/tmp/orvane-screen"
    shutil.rmtree(screen, ignore_errors=True)
    os.makedirs(screen)
    done = f"{screen}/done"
    script = ("rm -f /tmp/.X1-lock /tmp/.X11-unix/X1;"  # what a server that was ended left
              f" Xvfb :1 -screen 0 {SCREEN[0]}x{SCREEN[1]}x24 -nolisten tcp -fbdir /tmp/orvane-screen &"
              f" sleep 1; cd {INSIDE} && HOME=/root DISPLAY=:1 ./电子相册.exe >/tmp/orvane-screen/viewer.log 2>&1 &"
              " while [ ! -e /tmp/orvane-screen/done ]; do sleep 0.2; done")
    process = inside("/bin/sh", "-c", script)
    end, pixels, seen = time.monotonic() + WAIT, None, (0, 0)
    try:
        while time.monotonic() < end:
            time.sleep(0.5)
            pixels = screen_pixels(f"{screen}/Xvfb_screen0")
            if pixels:
                seen = (link_lines(pixels), shown(pixels, colour, tolerance))
                if seen[0] == groups and seen[1] > 500:
                    return
        picture = f"{BUILD}/album-on-debian-{what}.png"
        subprocess.run(["convert", f"xwd:{screen}/Xvfb_screen0", picture])
        log = open(f"{screen}/viewer.log", errors="replace").read() if os.path.exists(f"{screen}/viewer.log") else ""
        fail(f"{what}: the viewer showed {seen[0]} of {groups} groups and {seen[1]} pixels of the photograph; "
             f"the screen is {picture}; its output:\n{log}")
    finally:
        open(done, "w").close()
        process.wait(30)


def photograph(extension, colour):
    """A photograph of one colour in that format, made by ImageMagick on this computer."""
    return subprocess.run(["convert", "-size", "200x150", f"xc:rgb{colour}", f"{extension}:-"], check=True,
                          capture_output=True).stdout


def metafile():
    """A Windows metafile, which ImageMagick reads but does not write: red on the left, white on the right."""
    def words(values):
        return b"".join(struct.pack("<H", value) for value in values)

    def double_words(values):
        return b"".join(struct.pack("<I", value) for value in values)

    def record(function, parameters):
        return double_words([3 + len(parameters) // 2]) + words([function]) + parameters

    origin, extent, new_brush, select, rectangle = 0x020b, 0x020c, 0x02fc, 0x012d, 0x041b

    def paint(brush, colour, right):
        return record(new_brush, words([0]) + double_words([colour]) + words([0])) + record(select, words([brush])) \
            + record(rectangle, words([1440, right, 0, 0]))

    records = record(origin, words([0, 0])) + record(extent, words([1440, 1440])) + paint(0, 0xffffff, 1440) \
        + paint(1, 0x0000ff, 720) + record(0, b"")
    placement = words([0xcdd7, 0x9ac6, 0, 0, 0, 1440, 1440, 1440, 0, 0, 0xcdd7 ^ 0x9ac6 ^ 1440])
    return placement + words([1, 9, 0x300]) + double_words([9 + len(records) // 2]) + words([2]) + double_words([7]) \
        + words([0]) + records


def main():
    if os.geteuid() != 0:
        fail("This test makes and enters a Debian system with debootstrap and chroot, which need root.")
    if not os.path.exists(f"{ALBUM}/电子相册.exe"):
        fail(f"No exported album in {ALBUM}: the end-to-end test leaves one there.")
    lock = open(f"{ROOT}.lock", "w")
    fcntl.flock(lock, fcntl.LOCK_EX)  # one run at a time uses the system
    make_root()

    copy_album(ALBUM)
    programs = check_libraries()
    data = os.listdir(f"{ALBUM}/PhotoData")
    groups = [name for name in data if name.lower().endswith(".txt") and ("_" not in name or name == "_.txt")]
    # The photograph of the first group's first photo, which the viewer shows first, by its mean colour.
    first = sorted((name for name in data if re.search(r"_1\.[^.]*$", name) and not name.lower().endswith(".txt")),
                   key=str.lower)[0]
    mean = subprocess.run(["convert", f"{ALBUM}/PhotoData/{first}", "-resize", "1x1!", "-depth", "8", "rgb:-"],
                          check=True, capture_output=True).stdout
    view("exported", len(groups), tuple(mean), tolerance=48)

    # The formats that the client reads, but camera RAW, which no program here writes.
    colour = (200, 40, 160)
    formats = [(extension, photograph(extension, colour), colour)
               for extension in ["jpg", "tif", "png", "gif", "bmp", "pcx", "tga", "ppm", "ico", "psd", "jp2", "j2k"]]
    formats.append(("wmf", metafile(), (255, 0, 0)))
    for extension, photo, shade in formats:
        copy_album(ALBUM, {"1.txt": "格式".encode("gb18030") + b"\r\n", "1_1.txt": f"题名: {extension}\r\n".encode(),
                           f"1_1_1.{extension}": photo})
        view(extension, 1, shade)

    size = sum(os.path.getsize(f"{folder}/{name}") for folder, _, names in os.walk(ALBUM) for name in names
               if not folder.startswith(f"{ALBUM}/PhotoData"))
    if size >= 120e6:
        fail(f"The album's viewer takes {size / 1e6:.1f} MB, above 120 MB.")
    print(f"The album's viewer holds {programs} programs and libraries, {size / 1e6:.1f} MB; on a minimal Debian 12 "
          f"it showed the exported album and photographs in {len(formats)} formats: 1 passed, 0 failed")


main()
