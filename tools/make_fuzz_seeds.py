#!/usr/bin/env python3
"""Writes the seed corpora and dictionaries of the fuzz targets into tests/fuzz/.

Seeds are small files of each format, written by hand here; none holds what is known to crash
today's readers (thousands of nested elements). Run from anywhere:

    python3 tools/make_fuzz_seeds.py
"""

import os
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fuzz")


def utf16(text):
    return b"\xff\xfe" + text.replace("\n", "\r\n").encode("utf-16-le")


def user_block(name, password, level, built_in, colour):
    """The hexadecimal user block of the document file: UTF-16 units, then their sum."""
    text = "%s\n%s\n%d\n%d\n%d" % (name, password, level, built_in, colour)
    units = list(text.encode("utf-16-le"))
    units = [units[i] | (units[i + 1] << 8) for i in range(0, len(units), 2)]
    return "".join("%04x" % u for u in units) + "%04x" % (sum(units) & 0xFFFF)


def write(folder, name, data):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, name), "wb") as f:
        f.write(data)


def dictionary(name, comment, entries):
    """libFuzzer's format: one quoted entry a line, bytes beyond ASCII as \\xNN."""
    lines = ["# " + comment]
    for entry in entries:
        quoted = "".join(
            chr(b) if 0x20 <= b < 0x7F and b not in (0x22, 0x5C) else "\\x%02X" % b for b in entry
        )
        lines.append('"%s"' % quoted)
    with open(os.path.join(ROOT, name + ".dict"), "w") as f:
        f.write("\n".join(lines) + "\n")


ADMIN = user_block("Administrateur", "", 2, 1, 0)
MARIE = user_block("Marie", "secret", 1, 0, 3)
# A verifier, not a clear password: saving a clear one computes a verifier, which is slow.
MARIE_VERIFIER = user_block("Marie", "$argon2id$v=19$m=65536,t=2,p=1$c2VsZGVtZXI$aGFjaGFnZWRlbW90", 1, 0, 3)

DOCUMENT = """<?xml version="1.0"?>
<tessaroc version="1.2">
<calendar>
<event>
<name>TP Titrage</name>
<location>Salle 12</location>
<start>14/12/2026 10:30:15</start>
<end>14/12/2026 12:00:00</end>
<teacher>Marie</teacher>
<manip>Dosage acide-base</manip>
<count>24</count>
<status>5</status>
<comment>Prévoir 12 burettes</comment>
<date>10/12/2026</date>
<username>Administrateur</username>
</event>
</calendar>
<stock>
<article>
<name>Acide chlorhydrique 1 mol/L</name>
<count>4</count>
<threshold>2</threshold>
<provider>Chimie Plus</provider>
<ref>HCL-1000</ref>
<price>2,50</price>
<type>Consommable</type>
<location>Réserve</location>
<comment>A&amp;B &lt;c&gt; &apos;d&apos; &quot;e&quot;</comment>
<date>01/09/2026</date>
<username>Marie</username>
<quantity>0</quantity>
<unit></unit>
<dest></dest>
</article>
</stock>
<basket>
<article>
<name>Bécher 250 mL</name>
<count>3</count>
<price>1.25</price>
</article>
</basket>
<manips>
<manip>
<name>Dosage acide-base</name>
<level>1 ère</level>
<recipe>Étape 1 : remplir la burette.</recipe>
<date>02/09/2026</date>
<username>Marie</username>
<article>
<name>Acide chlorhydrique 1 mol/L</name>
<quantity>12,5</quantity>
<unit>ml</unit>
<dest>Elève</dest>
</article>
<file>/home/labo/protocole.pdf</file>
</manip>
</manips>
<school>
<name>Lycée Jean Moulin</name>
<address>1 rue des Écoles</address>
<address2></address2>
<tel>01 23 45 67 89</tel>
<id>0751234A</id>
</school>
<providers>
<provider>
<name>Chimie Plus</name>
<address>Zone artisanale</address>
<tel>02 00 00 00 00</tel>
<fax></fax>
<internet>www.chimieplus.fr</internet>
<email>contact@chimieplus.fr</email>
<clientcode>C-42</clientcode>
</provider>
</providers>
<users>
<user>%s</user>
<user>%s</user>
</users>
<locations>
<location>Salle 12</location>
<location>Réserve</location>
</locations>
</tessaroc>
""" % (ADMIN, MARIE_VERIFIER)

DOCUMENT_KEYS = [
    "tessaroc", "calendar", "event", "stock", "basket", "article", "manips", "manip", "school",
    "providers", "provider", "users", "user", "locations", "location", "name", "count", "threshold",
    "ref", "price", "type", "comment", "date", "username", "quantity", "unit", "dest", "start",
    "end", "teacher", "status", "level", "recipe", "file", "address", "address2", "tel", "id",
    "fax", "internet", "email", "clientcode",
]
XML_TOKENS = [
    '<?xml version="1.0"?>', '<?xml version="1.0" encoding="UTF-8"?>', ' version="1.2"', "<![CDATA[",
    "]]>", "<!--", "-->", "&amp;", "&lt;", "&gt;", "&apos;", "&quot;", "&#13;", "&#10;", "&#x20AC;",
    "<!DOCTYPE", "<!ENTITY", "/>", "</", "\r\n",
]
DATES = ["14/12/2026", "14/12/2026 10:30:15", "-", "2026-12-14", "31/12/9999", "29/02/2024"]


def pdf_file(objects, trailer=b""):
    """A PDF file of these objects, numbered from 1 (1 the catalogue), with its cross-reference table."""
    out = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R%s >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, trailer, xref)
    return out


def pdf_stream(data, flate=False):
    if flate:
        data = zlib.compress(data)
        return b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(data) + data + b"\nendstream"
    return b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


PDF_CATALOG = b"<< /Type /Catalog /Pages 2 0 R >>"
PDF_BOX = b"/MediaBox [0 0 595.28 841.89]"


def pdf_page(extra=PDF_BOX, parent=2, contents=5):
    return b"<< /Type /Page /Parent %d 0 R %s /Contents %d 0 R /Resources << /Font << /F1 6 0 R >> >> >>" % (
        parent, extra, contents)


PDF_FONT = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"
PDF_CONTENTS = b"0.2 w 10 10 100 50 re S BT /F1 12 Tf 20 800 Td (Bon de commande) Tj ET"


def tags(keys):
    out = []
    for key in keys:
        out += ["<%s>" % key, "</%s>" % key]
    return out


def main():
    # The document file: UTF-16LE with its mark, as the program writes it, and one in UTF-8.
    write("corpus/document", "empty.tqx", utf16('<?xml version="1.0"?>\n<tessaroc version="1.2">\n</tessaroc>\n'))
    write("corpus/document", "sections.tqx", utf16(DOCUMENT))
    write("corpus/document", "utf8.tqx",
          ('<?xml version="1.0" encoding="UTF-8"?>\n<tessaroc version="1.2">\n<stock>\n<article>\n'
           "<name>Éthanol 96 %</name>\n<count>2</count>\n<price>3,50</price>\n</article>\n</stock>\n"
           "</tessaroc>\n").encode("utf-8"))
    words = tags(DOCUMENT_KEYS) + XML_TOKENS + DATES
    dictionary("document", "Element names and XML tokens of the document file, in UTF-16LE and in UTF-8.",
               [w.encode("utf-16-le") for w in words] + [w.encode("utf-8") for w in words])

    # The options file.
    write("corpus/options", "empty.xml", utf16('<?xml version="1.0"?>\n<mainframe>\n</mainframe>\n'))
    write("corpus/options", "options.xml", utf16(
        '<?xml version="1.0"?>\n<mainframe>\n<x>10</x>\n<y>20</y>\n<width>1024</width>\n<height>768</height>\n'
        "<maximized>1</maximized>\n<mru>/home/labo/Stock 2026.tqx</mru>\n<mru>/home/labo/Réserve.tqx</mru>\n"
        "<format>Valdric 120 x 29 mm;5,5;10</format>\n<format>Avery 99,1 x 42,3 mm;4;12,5</format>\n"
        "<labelheader>Laboratoire de chimie &amp; SVT&#13;\nTél.: 04 00 00 00 01</labelheader>\n"
        "</mainframe>\n"))
    formats = ["Valdric 120 x 29 mm", "Valdric 185 x 135 mm", "Avery 99,1 x 42,3 mm", "Avery 105 x 35 mm"]
    words = tags(["mainframe", "x", "y", "width", "height", "maximized", "mru", "format", "labelheader"]) + XML_TOKENS + formats
    dictionary("options", "Element names, label formats and XML tokens of the options file, in UTF-16LE and UTF-8.",
               [w.encode("utf-16-le") for w in words] + [w.encode("utf-8") for w in words])

    # CSV files: the stock as the program exports it, and the grammar's corners.
    header = "Nom;Quantité;Seuil;Fournisseur;Référence;Prix unitaire;Type;Lieu de stockage;Commentaire;Modifié le;Modifié par\r\n"
    rows = ('"Fiole; 250 mL";12;3;Verrerie Dupont;FJ-250;3,50 €;Matériel;Salle B12;"Bouchon ""rodé""";14/12/2026;Marie\r\n'
            "Nouvel article;0;0;;;0,00 €;;;;-;\r\n")
    stock = header + rows
    write("corpus/stockcsv", "stock-1252.csv", stock.encode("cp1252"))
    write("corpus/stockcsv", "stock-utf8.csv", b"\xef\xbb\xbf" + (header + "H₂O;1;0;;;0,10 €;;;;-;\r\n").encode("utf-8"))
    write("corpus/stockcsv", "stock-utf16.csv", b"\xff\xfe" + stock.encode("utf-16-le"))
    write("corpus/stockcsv", "headers.csv", "prix UNITAIRE;QUANTITÉ;nom;seuil\r\n3.50;12 flacons;Acétone;2\r\n".encode("cp1252"))
    write("corpus/stockcsv", "spreadsheet.csv",
          "nom;quantite;reference; Prix unitaire ;Code\r\nA;1 200;R-1;1\u00a0234,50 €;x\r\nB;douze;R-2;1\u202f234,50\u202f€;\r\n"
          .encode("utf-8"))
    write("corpus/csvtable", "grammar.csv", b'a;;c\r\n"x;y\r\nz""q";w\n\nb\r\r"ab"cd;e\r\n')
    write("corpus/csvtable", "stock-1252.csv", stock.encode("cp1252"))
    write("corpus/csvtable", "utf16be.csv", b"\xfe\xff" + 'a;"b\r\n";c\r\n'.encode("utf-16-be"))
    grammar = [";", '"', '""', "\r\n", "\n", "\r", '";', ';"', '"\r\n']
    marks = [b"\xff\xfe", b"\xfe\xff", b"\xef\xbb\xbf"]
    dictionary("csvtable", "Separators, quotes, line breaks and byte-order marks.",
               [g.encode("ascii") for g in grammar] + marks + ["€".encode("cp1252"), "€".encode("utf-8")])
    headers = header.rstrip("\r\n").split(";")
    dictionary("stockcsv", "Stock headers, numbers and dates, separators and byte-order marks.",
               [h.encode("cp1252") for h in headers] + [h.encode("utf-8") for h in headers]
               + [w.encode("cp1252") for w in ["3,50 €", "12.5", "-7", "1e400", "2147483648", "Consommable", "Matériel"]]
               + [w.encode("utf-8") for w in ["quantite", "reference", "modifie le", "1 234,50", "1\u00a0234", "\u202f234"]]
               + [d.encode("ascii") for d in DATES] + [g.encode("ascii") for g in grammar] + marks)

    # User blocks: the built-in administrator, an account with an old clear password, broken groups.
    write("corpus/userblock", "admin.txt", ADMIN.encode("ascii"))
    write("corpus/userblock", "marie.txt", MARIE.encode("ascii"))
    write("corpus/userblock", "groups.txt", b"004 x0A+7ff-001 0x41zzzz0000")
    dictionary("userblock", "Hexadecimal groups of the user block.",
               [g.encode("ascii") for g in ["000a", "0000", "ffff", "d83d", "de00", "0x", "+", "-", " ", "0032", "0031"]])

    # The product database: its five tables in one input, cut at the byte 0x1E.
    danger = "Code;Mention\nH225;Liquide et vapeurs très inflammables.\nH319;Provoque une sévère irritation des yeux.\nR36/38;Irritant pour les yeux et la peau.\n"
    prudence = "Code;Conseil\nP210;Tenir à l'écart de la chaleur.\nP305+P351+P338;EN CAS DE CONTACT AVEC LES YEUX: rincer.\nS2;Conserver hors de la portée des enfants.\n"
    pictograms = "Code;Fichier\nGHS02;GHS02.jpg\nGHS07;GHS07.jpg\n;\nGHS05;C:\\Base\\GHS05.jpg\n"
    products = ("Index;Numéro;Nom;CE;CAS;Note;Pictogrammes;Mention;Dangers;P1;P2;P3;P4;P5\n"
                ";101;Acétone;200-662-2;67-64-1;;GHS02-GHS07;2;H225-H319;P210;;P305+P351+P338;;\n"
                ";10;1,2-Dichloroéthane;203-458-1;107-06-2;;ghs02--GHS06;1;H225-;P210:Tenir au frais.;;;;\n"
                ";;;;;;;;;;;;;\n"
                ";101;Acétone (doublon);;;;;;;;;;;\n")
    old = "Nom;Numéro;;N° CE;;;Symboles;Phrases R;Phrases S\nEau de Javel;7;;231-668-3;;;GHS05;36/38-31;2-02/26\nAcétone;101;;200-662-2;;;;11;9\n"
    tables = [danger, prudence, pictograms, products, old]
    write("corpus/productdb", "shipped-utf16.bin", b"\x1e".join(utf16(t) for t in tables))
    write("corpus/productdb", "ansi.bin", b"\x1e".join(t.encode("cp1252") for t in tables))
    write("corpus/productdb", "no-old-regulation.bin", b"\x1e".join(utf16(t) for t in tables[:4]))
    codes = ["H225", "H319", "EUH066", "P210", "P305+P351+P338", "P264:", "R36/38", "S2", "02/26", "GHS02", "ghs07",
             "200-662-2", "Etiquetage CE", "1", "2", "-", "/", ":", "+"]
    dictionary("productdb", "Statement and pictogram codes, EC numbers, separators, the cut between tables.",
               [c.encode("utf-16-le") for c in codes] + [c.encode("cp1252") for c in codes]
               + [g.encode("ascii") for g in grammar] + marks + [b"\x1e"])

    # The order form's template: the real one, small two-page files of the shapes a template takes
    # (own or inherited boxes, a tree of two levels, compressed contents, an array of contents).
    template = os.path.join(ROOT, "..", "..", "data", "bon de commande 2.pdf")
    with open(template, "rb") as f:
        write("corpus/ordertemplate", "bon-de-commande.pdf", f.read())
    write("corpus/ordertemplate", "two-pages.pdf", pdf_file(
        [PDF_CATALOG, b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", pdf_page(), pdf_page(),
         pdf_stream(PDF_CONTENTS), PDF_FONT]))
    write("corpus/ordertemplate", "inherited-box.pdf", pdf_file(
        [PDF_CATALOG, b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 " + PDF_BOX + b" >>", pdf_page(b""),
         pdf_page(b"/ArtBox [10 10 500 800]"), pdf_stream(PDF_CONTENTS, flate=True), PDF_FONT]))
    write("corpus/ordertemplate", "tree.pdf", pdf_file(
        [PDF_CATALOG, b"<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 >>",
         b"<< /Type /Pages /Parent 2 0 R /Kids [7 0 R 8 0 R] /Count 2 >>", pdf_page(), pdf_stream(PDF_CONTENTS),
         PDF_FONT, pdf_page(parent=3), b"<< /Type /Page /Parent 3 0 R " + PDF_BOX + b" /Contents [5 0 R 9 0 R] >>",
         pdf_stream(b"0 0 m 100 100 l S", flate=True)], b" /Info << /Title (Mod\\350le) >>"))
    dictionary("ordertemplate", "PDF objects, keys and page-tree words of a template.",
               [w.encode("ascii") for w in [
                   "obj", "endobj", "stream", "endstream", "xref", "trailer", "startxref", "%%EOF", "%PDF-1.4",
                   " 0 R", "<<", ">>", "[", "]", "/Type", "/Catalog", "/Pages", "/Page", "/Kids", "/Count",
                   "/Parent", "/MediaBox", "/ArtBox", "/CropBox", "/Contents", "/Resources", "/Font",
                   "/XObject", "/Length", "/Filter", "/FlateDecode", "/ASCIIHexDecode", "/LZWDecode", "/Root",
                   "/Size", "/Prev", "/Encrypt", "/ObjStm", "/XRef", "/W", "/Index", "null", "true", "-1",
                   "99999999", "1e9", "0000000000 65535 f ", "00000 n "]])


if __name__ == "__main__":
    main()
