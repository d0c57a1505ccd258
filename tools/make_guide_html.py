#!/usr/bin/env python3
"""The user's guide as the installed page: an HTML file made from the Markdown, and its pictures.

  make_guide_html.py GUIDE.md OUTDIR   writes OUTDIR/user-guide.html (UTF-8, declared) and copies
                                       every picture the guide shows (beside GUIDE.md) into OUTDIR

The headings get the ids the guide's own links use ("Recording keys on a button" becomes
"recording-keys-on-a-button"); the editor opens the page at two of them.
Needs Debian's python3-markdown; when the Python running this has no markdown module, the system's
/usr/bin/python3 (where Debian puts it) runs it instead.
"""
import html
import os
import pathlib
import re
import shutil
import sys

try:
    import markdown
except ImportError:
    if sys.executable != "/usr/bin/python3" and os.path.exists("/usr/bin/python3"):
        os.execv("/usr/bin/python3", ["/usr/bin/python3", *sys.argv])
    sys.exit("make_guide_html: python3-markdown is missing (tools/setup.sh installs it)")

STYLE = """
body { font-family: "Segoe UI", Tahoma, sans-serif; max-width: 52em; margin: 1em auto;
       padding: 0 1em; line-height: 1.45; color: #1b1b1b; }
img { max-width: 100%; height: auto; border: 1px solid #ccc; }
table { border-collapse: collapse; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.5em; vertical-align: top; }
code, pre { background: #f3f3f3; }
pre { padding: 0.5em; overflow-x: auto; }
"""


def slug(value, separator):
    """GitHub's heading ids, which the guide's links are written for: lower case, punctuation
    dropped, blanks become hyphens."""
    value = re.sub(r"[^\w\- ]", "", value.strip().lower())
    return value.replace(" ", separator)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    guide = pathlib.Path(sys.argv[1])
    out = pathlib.Path(sys.argv[2])
    text = guide.read_text(encoding="utf-8")
    body = markdown.markdown(
        text,
        extensions=["tables", "fenced_code", "toc"],
        extension_configs={"toc": {"slugify": slug}},
        output_format="html",
        tab_length=3,  # the guide indents a list item's pictures by three blanks
    )
    title_match = re.search(r"^# (.+)$", text, re.M)
    title = html.escape(title_match.group(1) if title_match else "User's guide")
    out.mkdir(parents=True, exist_ok=True)
    page = (
        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
        f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}\n</body>\n</html>\n"
    )
    (out / "user-guide.html").write_text(page, encoding="utf-8")
    for picture in sorted(set(re.findall(r"!\[[^\]]*\]\(([^)\s]+)\)", text))):
        source = guide.parent / picture
        if not source.is_file():
            sys.exit(f"make_guide_html: the guide shows {picture}, which is not in {guide.parent}")
        shutil.copyfile(source, out / pathlib.Path(picture).name)


if __name__ == "__main__":
    main()
