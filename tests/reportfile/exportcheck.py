#!/usr/bin/python3
"""Reads an export of quillon-cli back with tools that are not Quillon's and compares it
with the database and with the printed PDF of the same report. Prints "ok" or what differs.

usage: exportcheck.py WHAT FILE DATA PRINTED_PDF PAGES [extra...]
  WHAT: <report>-xlsx, <report>-csv (report: list, groups, master, columns, pictures),
        layout-xlsx, html, pdfa, png, svg; groups-csv takes SEPARATOR DECIMAL bom|nobom.
"""
import csv
import datetime
import html.parser
import os
import re
import sqlite3
import subprocess
import sys
import xml.etree.ElementTree as ET

HEADER = ["Room", "Date", "From", "Persons", "Price", "Confirmed"]
problems = []


def fail(message):
    problems.append(message)


def bookings(data, order="Room, BookDate, StartTime, BookingID", where="", args=()):
    db = sqlite3.connect(os.path.join(data, "bookings.DAT"))
    rows = db.execute(
        "SELECT Room, BookDate, StartTime, Persons, Price, Confirmed, PersonID FROM \"bookings.DAT\" %s ORDER BY %s"
        % (where, order), args).fetchall()
    out = []
    for room, day, start, persons, price, confirmed, person in rows:
        out.append({
            "Room": room,
            "Date": datetime.date.fromisoformat(day),
            "From": datetime.time.fromisoformat(start) if start else None,
            "Persons": persons,
            "Price": float(price) if price is not None else None,
            "Confirmed": bool(confirmed) if confirmed is not None else None,
            "PersonID": person,
        })
    return out


def people(data):
    db = sqlite3.connect(os.path.join(data, "People.DAT"))
    return db.execute("SELECT PersonID, LastName FROM \"People.DAT\" ORDER BY PersonID").fetchall()


# --- spreadsheets -------------------------------------------------------------------------

def sheet(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    return book, book.worksheets[0]


def values(ws, row):
    return [c.value for c in ws[row]]


def expect_booking_cells(ws, row, b, first_column=1):
    cells = ws[row]
    got = {}
    for name, index in zip(HEADER, range(first_column - 1, first_column - 1 + 6)):
        got[name] = cells[index] if index < len(cells) else None
    def cell(name):
        return got[name]
    if cell("Room").value != b["Room"] or cell("Room").data_type != "s":
        fail("row %d: room %r (%s), expected %r" % (row, cell("Room").value, cell("Room").data_type, b["Room"]))
    date = cell("Date")
    if not date.is_date or date.value.date() != b["Date"]:
        fail("row %d: date %r (%s), expected %s" % (row, date.value, date.number_format, b["Date"]))
    start = cell("From")
    if b["From"] is None:
        if start.value is not None:
            fail("row %d: start %r, expected none" % (row, start.value))
    elif not start.is_date or start.value != b["From"]:
        fail("row %d: start %r (%s), expected %s" % (row, start.value, start.number_format, b["From"]))
    persons = cell("Persons")
    if persons.data_type != "n" or persons.value != b["Persons"]:
        fail("row %d: persons %r (%s), expected %r" % (row, persons.value, persons.data_type, b["Persons"]))
    price = cell("Price")
    if price.data_type != "n" or abs(price.value - b["Price"]) > 1e-9 or price.number_format != "#,##0.00":
        fail("row %d: price %r (%s, %s), expected %r as #,##0.00"
             % (row, price.value, price.data_type, price.number_format, b["Price"]))
    confirmed = cell("Confirmed")
    if confirmed.data_type != "b" or confirmed.value != b["Confirmed"]:
        fail("row %d: confirmed %r (%s), expected %r" % (row, confirmed.value, confirmed.data_type, b["Confirmed"]))


def expect_header(ws):
    if values(ws, 1)[:6] != HEADER:
        fail("header row %r" % values(ws, 1))
    if not all(c.font.b for c in ws[1][:6]):
        fail("the header row is not bold")
    if ws.freeze_panes != "A2":
        fail("frozen at %r, expected A2" % ws.freeze_panes)
    if not ws.auto_filter.ref or not ws.auto_filter.ref.startswith("A1:"):
        fail("auto-filter %r" % ws.auto_filter.ref)
    # Widths follow the design: the date field (90 px) is wider than the room (60 px).
    widths = {k: v.width for k, v in ws.column_dimensions.items()}
    if not widths.get("B", 0) > widths.get("A", 0) > 0:
        fail("column widths %r" % widths)


def check_list_xlsx(path, data):
    book, ws = sheet(path)
    if book.properties.title != "Bookings by room" or book.properties.subject != "Every booking of the demo rooms":
        fail("document title %r, subject %r" % (book.properties.title, book.properties.subject))
    expect_header(ws)
    rows = bookings(data)
    for i, b in enumerate(rows):
        expect_booking_cells(ws, i + 2, b)
    total = ws.cell(row=len(rows) + 2, column=4)
    if total.value != sum(b["Persons"] for b in rows) or not total.font.b:
        fail("summary %r, expected the sum %d in bold" % (total.value, sum(b["Persons"] for b in rows)))
    if ws.max_row != len(rows) + 2:
        fail("%d rows, expected %d (header, bookings, summary)" % (ws.max_row, len(rows) + 2))


def group_rows(data):
    """The rows a group report prints: ('group', room), ('detail', booking), ('footer', persons, price)."""
    out = []
    rows = bookings(data)
    for room in sorted(set(b["Room"] for b in rows)):
        mine = [b for b in rows if b["Room"] == room]
        out.append(("group", room))
        out += [("detail", b) for b in mine]
        out.append(("footer", sum(b["Persons"] for b in mine), sum(b["Price"] for b in mine)))
    out.append(("summary", sum(b["Persons"] for b in rows)))
    return out


def check_groups_xlsx(path, data):
    _, ws = sheet(path)
    expect_header(ws)
    row = 2
    for kind, *rest in group_rows(data):
        cells = ws[row]
        if kind == "group":
            if cells[0].value != rest[0] or not cells[0].font.b:
                fail("row %d: group header %r, expected %r in bold" % (row, cells[0].value, rest[0]))
        elif kind == "detail":
            expect_booking_cells(ws, row, rest[0])
        elif kind == "footer":
            if cells[3].value != rest[0] or abs((cells[4].value or 0) - rest[1]) > 1e-6 or not cells[3].font.i:
                fail("row %d: group footer %r, %r, expected %r, %r in italics"
                     % (row, cells[3].value, cells[4].value, rest[0], rest[1]))
            if cells[3].data_type != "n":
                fail("row %d: the group sum is not a number" % row)
        else:
            if cells[3].value != rest[0]:
                fail("row %d: summary %r, expected %r" % (row, cells[3].value, rest[0]))
        row += 1
    if ws.max_row != row - 1:
        fail("%d rows, expected %d" % (ws.max_row, row - 1))


def check_master_xlsx(path, data):
    _, ws = sheet(path)
    row = 1
    for person, name in people(data):
        if values(ws, row)[:2] != [person, name]:
            fail("row %d: person %r, expected %r" % (row, values(ws, row)[:2], [person, name]))
            return
        row += 1
        mine = bookings(data, "BookDate, StartTime, BookingID", "WHERE PersonID = ?", (person,))
        got = []
        for b in mine:
            got.append(values(ws, row)[0])
            expect_booking_cells(ws, row, b)
            row += 1
    if ws.max_row != row - 1:
        fail("%d rows, expected %d" % (ws.max_row, row - 1))


def check_columns_xlsx(path, data):
    _, ws = sheet(path)
    if values(ws, 1)[:2] != ["Room", "Persons"] or ws.freeze_panes != "A2":
        fail("header %r frozen at %r" % (values(ws, 1), ws.freeze_panes))
    rows = bookings(data)
    got = [values(ws, r)[:2] for r in range(2, ws.max_row + 1)]
    expected = [[b["Room"], b["Persons"]] for b in rows]
    if got != expected:
        fail("rows of both page columns: %r, expected %r" % (got[:4], expected[:4]))


def check_pictures_xlsx(path, data):
    _, ws = sheet(path)
    got = [ws.cell(row=r, column=1).value for r in range(1, ws.max_row + 1)]
    expected = [b["Room"] for b in bookings(data)]
    if got != expected:
        fail("rooms %r, expected %r" % (got[:4], expected[:4]))


def pdf_words(pdf):
    text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True, text=True, check=True).stdout
    return [w for w in text.split() if w]


def missing_words(words, found_text):
    found = set(found_text.split())
    return sorted(set(w for w in words if w not in found))


def check_layout_xlsx(path, pdf):
    _, ws = sheet(path)
    text = " ".join(str(c.value) for row in ws.iter_rows() for c in row if c.value is not None)
    missing = missing_words(pdf_words(pdf), text)
    if missing:
        fail("printed words not in the sheet: %r" % missing[:10])


# --- CSV ----------------------------------------------------------------------------------

def number(value, mark):
    text = ("%.15g" % value)
    return text.replace(".", mark)


def booking_fields(b, mark):
    return [b["Room"], b["Date"].isoformat(), b["From"].strftime("%H:%M:%S") if b["From"] else "",
            str(b["Persons"]), number(b["Price"], mark), "True" if b["Confirmed"] else "False"]


def read_csv(path, separator, bom):
    raw = open(path, "rb").read()
    if raw.startswith(b"\xef\xbb\xbf") != bom:
        fail("byte order mark %s" % ("missing" if bom else "not asked for"))
    if raw and not raw.endswith(b"\r\n"):
        fail("records do not end in CRLF")
    with open(path, newline="", encoding="utf-8-sig") as f:
        return list(csv.reader(f, delimiter=separator, strict=True))


def check_list_csv(path, data):
    rows = read_csv(path, ",", False)
    expected = [HEADER] + [booking_fields(b, ".") for b in bookings(data)]
    expected.append(["", "", "", str(sum(b["Persons"] for b in bookings(data)))])
    if rows != expected:
        diff = next(i for i, (a, b) in enumerate(zip(rows + [None] * 9, expected + [None] * 9)) if a != b)
        fail("record %d: %r, expected %r" % (diff, rows[diff] if diff < len(rows) else None,
                                            expected[diff] if diff < len(expected) else None))


def check_groups_csv(path, data, separator=",", mark=".", bom="nobom"):
    rows = read_csv(path, separator, bom == "bom")
    expected = [HEADER]
    for kind, *rest in group_rows(data):
        if kind == "group":
            expected.append([rest[0]])
        elif kind == "detail":
            expected.append(booking_fields(rest[0], mark))
        elif kind == "footer":
            expected.append(["", "", "", str(rest[0]), number(rest[1], mark)])
        else:
            expected.append(["", "", "", str(rest[0])])
    if rows != expected:
        diff = next(i for i, (a, b) in enumerate(zip(rows + [None] * 9, expected + [None] * 9)) if a != b)
        fail("record %d: %r, expected %r" % (diff, rows[diff] if diff < len(rows) else None,
                                            expected[diff] if diff < len(expected) else None))


def check_master_csv(path, data):
    rows = read_csv(path, ",", False)
    expected = []
    for person, name in people(data):
        expected.append([str(person), name])
        expected += [booking_fields(b, ".")
                     for b in bookings(data, "BookDate, StartTime, BookingID", "WHERE PersonID = ?", (person,))]
    if rows != expected:
        fail("records %r, expected %r" % (rows[:3], expected[:3]))


def check_columns_csv(path, data):
    rows = read_csv(path, ",", False)
    expected = [["Room", "Persons"]] + [[b["Room"], str(b["Persons"])] for b in bookings(data)]
    if rows != expected:
        fail("records %r, expected %r" % (rows[:3], expected[:3]))


def check_pictures_csv(path, data):
    rows = read_csv(path, ",", False)
    expected = [[b["Room"]] for b in bookings(data)]
    if rows != expected:
        fail("records %r, expected %r" % (rows[:3], expected[:3]))


# --- HTML ---------------------------------------------------------------------------------

class PageReader(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.text = []
        self.pages = 0
        self.images = 0
        self.external = []
        self.scripts = 0
        self.first_text_box = None
        self._depth_in_text = 0

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "div" and "page" in a.get("class", "").split():
            self.pages += 1
        if tag == "div" and a.get("class") == "t" and self.first_text_box is None:
            self.first_text_box = a.get("style", "")
        if tag == "img":
            self.images += 1
            if not a.get("src", "").startswith("data:image/png;base64,"):
                self.external.append(a.get("src"))
        if tag in ("script", "iframe", "object", "link"):
            self.scripts += 1

    def handle_data(self, data):
        self.text.append(data)


def check_html(path, pdf, pages, report):
    reader = PageReader()
    reader.feed(open(path, encoding="utf-8").read())
    if reader.pages != pages:
        fail("%d pages in the HTML, %d printed" % (reader.pages, pages))
    missing = missing_words(pdf_words(pdf), " ".join(reader.text).replace("\u200b", ""))
    if missing:
        fail("printed words not in the HTML text: %r" % missing[:10])
    if reader.external or reader.scripts:
        fail("not self-contained: %r, %d scripts or links" % (reader.external, reader.scripts))
    if report == "pictures" and reader.images == 0:
        fail("the pictures are missing")
    # Positions in points, as the page model holds them.
    if not reader.first_text_box or not re.search(r"left:\d+\.\d\dpt;top:\d+\.\d\dpt", reader.first_text_box):
        fail("text box %r" % reader.first_text_box)


# --- PDF/A, pictures ----------------------------------------------------------------------

def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True, check=True).stdout


def check_pdfa(path, pages):
    meta = run("pdfinfo", "-meta", path)
    for needle in ("<pdfaid:part>1</pdfaid:part>", "<pdfaid:conformance>B</pdfaid:conformance>",
                   "Bookings by room", "Every booking of the demo rooms", "<dc:creator>"):
        if needle not in meta:
            fail("XMP without %s" % needle)
    info = run("pdfinfo", path)
    if not re.search(r"Pages:\s+%d\n" % pages, info):
        fail("page count: %s" % info)
    fonts = run("pdffonts", path).splitlines()[2:]
    if not fonts:
        fail("no fonts")
    for line in fonts:
        fields = line.split()
        if len(fields) < 5 or fields[-5] != "yes":
            fail("font not embedded: %s" % line)
    raw = open(path, "rb").read()
    if b"/OutputIntents" not in raw or b"/GTS_PDFA1" not in raw:
        fail("no PDF/A output intent")
    if re.search(rb"/SMask\s+\d+\s+\d+\s+R", raw) or re.search(rb"/(CA|ca)\s+0\.", raw):
        fail("transparency in the file")


def printed_page_size(pdf):
    m = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", run("pdfinfo", pdf))
    return float(m.group(1)), float(m.group(2))


def numbered(path, page):
    base, ext = os.path.splitext(path)
    return "%s-%d%s" % (base, page, ext)


def check_png(path, pdf, pages):
    width, height = printed_page_size(pdf)
    for page in range(1, pages + 1):
        data = open(numbered(path, page), "rb").read(32)
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            fail("page %d is not a PNG" % page)
            continue
        w = int.from_bytes(data[16:20], "big")
        h = int.from_bytes(data[20:24], "big")
        if abs(w - width) > 1 or abs(h - height) > 1:   # 72 dpi: one pixel a point
            fail("page %d: %dx%d pixels for a %gx%g pt page" % (page, w, h, width, height))


def check_svg(path, pdf, pages):
    width, height = printed_page_size(pdf)
    for page in range(1, pages + 1):
        root = ET.parse(numbered(path, page)).getroot()
        box = [float(v) for v in root.get("viewBox").split()]
        if abs(box[2] - width) > 0.5 or abs(box[3] - height) > 0.5:
            fail("page %d: view box %r for a %gx%g pt page" % (page, box, width, height))


def main():
    what, path, data, pdf, pages = sys.argv[1:6]
    pages = int(pages)
    extra = sys.argv[6:]
    if what.endswith("-xlsx") and what != "layout-xlsx":
        globals()["check_%s_xlsx" % what[:-5]](path, data)
    elif what.endswith("-csv"):
        globals()["check_%s_csv" % what[:-4]](path, data, *extra)
    elif what == "layout-xlsx":
        check_layout_xlsx(path, pdf)
    elif what == "html":
        check_html(path, pdf, pages, os.path.basename(path).split("-")[0])
    elif what == "pdfa":
        check_pdfa(path, pages)
    elif what == "png":
        check_png(path, pdf, pages)
    elif what == "svg":
        check_svg(path, pdf, pages)
    else:
        fail("unknown check %s" % what)
    print("\n".join(problems) if problems else "ok")


if __name__ == "__main__":
    main()
