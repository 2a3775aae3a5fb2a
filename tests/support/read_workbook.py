"""Prints the sheets of an .xls workbook as JSON. Fails when the reader has anything to complain of."""

import io
import json
import sys

import xlrd

complaints = io.StringIO()
book = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=complaints)
assert book.biff_version == 80 and not complaints.getvalue(), complaints.getvalue()


def look(cell):
    style = book.xf_list[cell.xf_index]
    font = book.font_list[style.font_index]
    words = [font.name, str(font.height // 20), book.format_map[style.format_key].format_str]
    words += ["bold"] * (font.weight == 700) + ["wrapped"] * style.alignment.text_wrapped
    words += ["centred"] * (style.alignment.hor_align == 2 and style.alignment.vert_align == 1)
    return " ".join(words)


json.dump([{
    "rows": [sheet.row_values(row) for row in range(sheet.nrows)],
    "looks": [[look(cell) for cell in sheet.row(row)] for row in range(min(sheet.nrows, 10))],
    "widths": [str(round(column.width / 256)) for _, column in sorted(sheet.colinfo_map.items())],
    "merged": [f"{xlrd.cellname(top, left)}:{xlrd.cellname(bottom - 1, right - 1)}"
               for top, bottom, left, right in sheet.merged_cells],
} for sheet in book.sheets()], sys.stdout)
