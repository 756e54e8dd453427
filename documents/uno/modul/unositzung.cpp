/*
 * Builds, edits, prints and saves Writer documents in a headless LibreOffice through UNO; C
 * functions at the end create a session and control the office process. A session keeps its
 * insertion point in Daten: a cursor in some text and, while a table is being filled, that table
 * with the name of its current cell, which then takes precedence. Opening or creating a document
 * sets this state, inserting methods mostly ask Ziel where to write, and searching moves the
 * cursor. A document must be open first, which Pruefen checks. Depending on the method, UNO
 * failures become a Textverarbeitungsfehler or are swallowed, leaving the call without visible
 * effect.
 */
#include "documents/uno/modul/unositzung.h"

#include "documents/tutilsword.h"

#include "documents/uno/modul/bueroprozess.h"
#include "documents/uno/modul/unotext.h"

#include <cmath>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XIndexReplace.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/graphic/XGraphicProvider.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/style/BreakType.hpp>
#include <com/sun/star/style/NumberingType.hpp>
#include <com/sun/star/style/ParagraphAdjust.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/TableBorder.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/ControlCharacter.hpp>
#include <com/sun/star/text/LabelFollow.hpp>
#include <com/sun/star/text/PageNumberType.hpp>
#include <com/sun/star/text/PositionAndSpaceMode.hpp>
#include <com/sun/star/text/TableColumnSeparator.hpp>
#include <com/sun/star/text/TextContentAnchorType.hpp>
#include <com/sun/star/text/XChapterNumberingSupplier.hpp>
#include <com/sun/star/text/XDocumentIndex.hpp>
#include <com/sun/star/text/XDocumentIndexesSupplier.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextRangeCompare.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTableCursor.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/util/XReplaceDescriptor.hpp>
#include <com/sun/star/util/XReplaceable.hpp>
#include <com/sun/star/util/XSearchDescriptor.hpp>
#include <com/sun/star/util/XSearchable.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <com/sun/star/view/XRenderable.hpp>

#include <QFileInfo>
#include <QList>
#include <QUrl>
#include <algorithm>
#include <span>
#include <vector>

using namespace css;

namespace qz::documents {

namespace {

// The rows of a table short enough to stand on one page.
constexpr int kUngeteilteZeilen = 40;

// The path is made absolute here because the office is a separate process, for which a path
// relative to this program's working directory has no meaning. Full encoding turns spaces and
// umlauts into percent escapes, as a URL needs them.
rtl::OUString dateiUrl(const QString &pfad)
{
    return ou(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

// The name has to be plain ASCII, as createFromAscii expects; the fields Handle and State keep
// their defaults.
beans::PropertyValue eigenschaft(const char *name, const uno::Any &wert)
{
    beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = wert;
    return p;
}

// The sequence is created at its final size first, since std::copy writes into existing elements
// and does not append.
uno::Sequence<beans::PropertyValue> eigenschaften(std::initializer_list<beans::PropertyValue> werte)
{
    uno::Sequence<beans::PropertyValue> s(sal_Int32(werte.size()));
    std::copy(werte.begin(), werte.end(), s.getArray());
    return s;
}

// A reference as one of its base interfaces.
template <class Basis, class T>
uno::Reference<Basis> als(const uno::Reference<T> &r)
{
    // The static_cast lets the compiler check that Basis really is a base of T and needs no query
    // to the office process, unlike UNO_QUERY. An empty reference stays empty.
    return uno::Reference<Basis>(static_cast<Basis *>(r.get()));
}

// Turns a UNO exception into the error type of the word processing layer, with the office's own
// message after the German one. It never returns, so a catch block that calls it needs no return
// value. UNO exceptions do not derive from std::exception, which is why the methods below catch
// the two separately.
[[noreturn]] void fehler(const QString &was, const uno::Exception &e)
{
    throw Textverarbeitungsfehler(was + QStringLiteral(":\r") + qs(e.Message));
}

// The export filter of a file by its extension.
rtl::OUString filterVon(const QString &pfad)
{
    // The filter names are the office's internal identifiers and must match its spelling exactly,
    // blanks included.
    static const struct {
        const char *endung;
        const char *filter;
    } kFilter[] = {{"rtf", "Rich Text Format"},
                   {"doc", "MS Word 97"},
                   {"docx", "MS Word 2007 XML"},
                   {"pdf", "writer_pdf_Export"},
                   {"odt", "writer8"}};
    // What follows the last dot counts, in lower case: "Brief.neu.DOCX" gives "docx" and so the
    // filter "MS Word 2007 XML". A name without an extension gives an empty string, matches
    // nothing and ends in the exception below.
    const QString endung = QFileInfo(pfad).suffix().toLower();
    for (const auto &f : kFilter)
        if (endung == QLatin1String(f.endung))
            return rtl::OUString::createFromAscii(f.filter);
    throw Textverarbeitungsfehler(QStringLiteral("Das Dateiformat \"") + endung
                                  + QStringLiteral("\" kann nicht gespeichert werden."));
}

// Programmatic names of the paragraph styles the generators set.
rtl::OUString vorlagenname(const QString &name)
{
    // German prefixes are exchanged and the rest of the name is kept, so "Überschrift 2" becomes
    // "Heading 2" and "Kopfzeile" becomes "Header". The blank at the end of the first two belongs
    // to the prefix. The office finds styles by these programmatic names whatever the language of
    // its interface.
    static const struct {
        const char *anfang;
        const char *intern;
    } kNamen[] = {{"Überschrift ", "Heading "},
                  {"Verzeichnis ", "Contents "},
                  {"Liste", "List"},
                  {"Kopfzeile", "Header"},
                  {"Fußzeile", "Footer"}};
    // The first matching prefix wins; a name that matches none goes through unchanged, such as
    // "Standard" or a style of the document's own.
    for (const auto &n : kNamen) {
        const QString anfang = QString::fromUtf8(n.anfang);
        if (name.startsWith(anfang))
            return ou(QString::fromUtf8(n.intern) + name.mid(anfang.size()));
    }
    return ou(name);
}

// A border line of the given width in hundredths of a millimetre.
table::BorderLine linie(sal_Int16 breite)
{
    // Inner width and distance stay zero, which makes it a single line rather than a double one.
    table::BorderLine l;
    l.OuterLineWidth = breite;
    return l;
}

} // namespace

// The state of a session. Cursor is a cursor of Text, so the two have to be changed together; a
// cursor of one text cannot be used to insert into another. While Tabelle is set, typed text goes
// into the cell Zelle and Cursor rests outside; clearing Tabelle is what brings the insertion
// point back to Cursor.
struct Unositzung::Daten {
    // The documents taken over and not yet closed by Datei_Schliessen, kept so that Word_Beenden
    // can close those that are no longer current.
    QList<uno::Reference<lang::XComponent>> Geoeffnet;
    // The document the methods work on, empty when none is open. Taking over another one replaces
    // it here but leaves the former open in Geoeffnet.
    uno::Reference<lang::XComponent> Dokument;
    // the body text; Text is the text the insertion point stands in (the
    // body, a cell or a page header)
    uno::Reference<text::XText> Rumpf;
    uno::Reference<text::XText> Text;
    uno::Reference<text::XTextCursor> Cursor;
    // the table the insertion point is in, with its current cell
    uno::Reference<text::XTextTable> Tabelle;
    // Has a meaning only while Tabelle is set. It is a name such as "B2", which can come to stand
    // for another cell once cells of the row are merged or split.
    rtl::OUString Zelle;

    // Makes a loaded component the current document, with the insertion point in its body and in
    // no table. The check comes before the first assignment, so a component that is no text
    // document, or an empty reference, leaves the previous document current.
    void Uebernehmen(const uno::Reference<lang::XComponent> &dokument)
    {
        uno::Reference<text::XTextDocument> text(dokument, uno::UNO_QUERY);
        if (!text.is())
            throw Textverarbeitungsfehler(QStringLiteral("Die Datei ist kein Textdokument."));
        Dokument = dokument;
        Geoeffnet << dokument;
        Rumpf = text->getText();
        Text = Rumpf;
        Cursor = Text->createTextCursor();
        Tabelle.clear();
        Zelle = rtl::OUString();
    }

    // Guards the methods against a missing document: Text and Cursor are empty until Uebernehmen
    // has run and again after closing, and a call through an empty reference would crash instead
    // of raising.
    void Pruefen() const
    {
        if (!Dokument.is())
            throw Textverarbeitungsfehler(QStringLiteral("Es ist kein Dokument geöffnet."));
    }

    // the text and the insertion point that receive typed text
    std::pair<uno::Reference<text::XText>, uno::Reference<text::XTextCursor>> Ziel() const
    {
        Pruefen();
        if (Tabelle.is()) {
            // An unknown cell name yields an empty reference, which UNO_QUERY_THROW turns into an
            // exception instead of a later crash.
            uno::Reference<text::XText> zelle(Tabelle->getCellByName(Zelle), uno::UNO_QUERY_THROW);
            // In a table the cursor is a new one at the end of the cell for each call, so
            // successive insertions append to it. Nothing a caller does to this cursor's position
            // lasts beyond the call.
            uno::Reference<text::XTextCursor> c = zelle->createTextCursor();
            c->gotoEnd(false);
            return {zelle, c};
        }
        // Outside a table the shared cursor itself is handed out, not a copy: inserting through it
        // moves the insertion point of the session along.
        return {Text, Cursor};
    }

    // a style of the document by its family ("ParagraphStyles", "PageStyles")
    uno::Reference<beans::XPropertySet> Vorlage(const char *Familie, const rtl::OUString &Name) const
    {
        // The name is the programmatic one, as vorlagenname returns it. An unknown family or style
        // raises a UNO exception from getByName, which the callers handle.
        uno::Reference<container::XNameAccess> familie(
            uno::Reference<style::XStyleFamiliesSupplier>(Dokument, uno::UNO_QUERY_THROW)
                ->getStyleFamilies()
                ->getByName(rtl::OUString::createFromAscii(Familie)),
            uno::UNO_QUERY_THROW);
        return uno::Reference<beans::XPropertySet>(familie->getByName(Name), uno::UNO_QUERY_THROW);
    }

    // the width between the margins of the cursor's page (1/100 mm); 0 when unknown
    sal_Int32 Textbreite() const
    {
        // A page 21000 wide with margins of 2500 and 2000 gives 16500. The page is that of Cursor
        // even while a table is current, so the result is the width of the page's text and not
        // that of a cell. Callers take 0 as "do not limit".
        try {
            rtl::OUString seite;
            uno::Reference<beans::XPropertySet>(Cursor, uno::UNO_QUERY_THROW)->getPropertyValue("PageStyleName") >>=
                seite;
            uno::Reference<beans::XPropertySet> stil = Vorlage("PageStyles", seite);
            sal_Int32 breite = 0, links = 0, rechts = 0;
            stil->getPropertyValue("Width") >>= breite;
            stil->getPropertyValue("LeftMargin") >>= links;
            stil->getPropertyValue("RightMargin") >>= rechts;
            return std::max<sal_Int32>(0, breite - links - rechts);
        } catch (const uno::Exception &) {
            return 0;
        }
    }

    // back into the body text
    void Zum_Rumpf()
    {
        // The check has to come first, as there is no body to create a cursor in without a
        // document. The cursor is made anew because the old one may belong to a page header or
        // another text.
        Pruefen();
        Tabelle.clear();
        Text = Rumpf;
        Cursor = Rumpf->createTextCursor();
    }

    // the occurrences of a text in the text the insertion point stands in,
    // in their order there
    std::vector<uno::Reference<text::XTextRange>> Fundstellen(const QString &suchen) const
    {
        // The office searches the whole document, headers and table cells included. Hits from
        // other texts are dropped by comparing their text object with Text; this is also needed
        // for sorting, since compareRegionStarts raises an exception for ranges that lie outside
        // its text.
        uno::Reference<util::XSearchable> durchsuchbar(Dokument, uno::UNO_QUERY_THROW);
        uno::Reference<util::XSearchDescriptor> beschreibung = durchsuchbar->createSearchDescriptor();
        beschreibung->setSearchString(ou(suchen));
        uno::Reference<container::XIndexAccess> alle = durchsuchbar->findAll(beschreibung);
        uno::Reference<text::XTextRangeCompare> vergleich(Text, uno::UNO_QUERY_THROW);
        std::vector<uno::Reference<text::XTextRange>> stellen;
        for (sal_Int32 i = 0; alle.is() && i < alle->getCount(); ++i) {
            uno::Reference<text::XTextRange> r(alle->getByIndex(i), uno::UNO_QUERY);
            if (r.is() && r->getText() == Text)
                stellen.push_back(r);
        }
        // compareRegionStarts returns 1 when the first range starts before the second, 0 for the
        // same start and -1 otherwise. Testing for more than 0 therefore sorts from the beginning
        // of the text to its end, and equal starts count as not less, as std::sort demands.
        std::sort(stellen.begin(), stellen.end(),
                  [&](const auto &a, const auto &b) { return vergleich->compareRegionStarts(a, b) > 0; });
        return stellen;
    }

    // the table the insertion point is in, with a cursor on its current cell
    uno::Reference<text::XTextTableCursor> Zellcursor() const
    {
        // Unlike Ziel, which falls back to the running text, this raises an error outside a table.
        // Cell operations use it for their precondition as well as for the cursor.
        Pruefen();
        if (!Tabelle.is())
            throw Textverarbeitungsfehler(QStringLiteral("Die Einfügemarke steht in keiner Tabelle."));
        return Tabelle->createCursorByCellName(Zelle);
    }
};

// No connection is made here: the office is first asked for when a method needs its desktop.
Unositzung::Unositzung()
    : d(std::make_unique<Daten>())
{ }

// Defined here because Daten is a complete type only in this file, and destroying the pointer to
// it needs the complete type.
Unositzung::~Unositzung() = default;

bool Unositzung::Word_Verbinden()
{
    return Bueroprozess::Instanz().Desktop().is();
}

// Closes the documents of this session and forgets them; the office process itself goes on running
// for other sessions until qz_buero_beenden. An error with one document is swallowed so that the
// remaining ones are still closed. A second call finds an empty list and does nothing.
void Unositzung::Word_Beenden(bool nachfragen)
{
    Q_UNUSED(nachfragen); // a headless office cannot ask: documents are closed unsaved
    // as_const keeps the loop from detaching, that is copying, the implicitly shared list.
    for (const uno::Reference<lang::XComponent> &dok : std::as_const(d->Geoeffnet)) {
        try {
            uno::Reference<util::XCloseable> schliessbar(dok, uno::UNO_QUERY);
            // close(true) hands over ownership: if something in the office objects to closing just
            // now, it has to close the document itself later. dispose is the fallback for
            // components without that interface.
            if (schliessbar.is())
                schliessbar->close(true);
            else
                dok->dispose();
        } catch (const uno::Exception &) {
            // already closed
        }
    }
    d->Geoeffnet.clear();
    d->Dokument.clear();
    d->Text.clear();
    d->Cursor.clear();
    d->Tabelle.clear();
}

// Loads a file and makes it the current document; documents opened before stay open. Missing files
// and folders are turned away before the office is started or asked, which gives a clearer message
// than its own loading error.
void Unositzung::Datei_Oeffnen(const QString &name)
{
    if (!QFileInfo(name).isFile())
        throw Textverarbeitungsfehler(QStringLiteral("Die Datei \"") + name
                                      + QStringLiteral("\" wurde nicht gefunden."));
    try {
        // Hidden loads the document without a window, and "_blank" below gives it a new frame, so
        // it does not replace a document that is already loaded.
        const uno::Sequence<beans::PropertyValue> p = eigenschaften({eigenschaft("Hidden", uno::Any(true))});
        uno::Reference<lang::XComponent> dok =
            Bueroprozess::Instanz().Desktop()->loadComponentFromURL(dateiUrl(name), "_blank", 0, p);
        if (!dok.is())
            throw Textverarbeitungsfehler(QStringLiteral("Das Dokument \"") + name
                                          + QStringLiteral("\" kann nicht geöffnet werden."));
        d->Uebernehmen(dok);
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Das Dokument \"") + name + QStringLiteral("\" kann nicht geöffnet werden"), e);
    }
}

// The factory URL makes the office create an empty Writer document instead of loading a file. An
// empty result needs no test here, because Uebernehmen raises an error for it.
void Unositzung::Datei_Neu()
{
    try {
        const uno::Sequence<beans::PropertyValue> p = eigenschaften({eigenschaft("Hidden", uno::Any(true))});
        d->Uebernehmen(
            Bueroprozess::Instanz().Desktop()->loadComponentFromURL("private:factory/swriter", "_blank", 0, p));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Ein neues Dokument kann nicht angelegt werden"), e);
    }
}

// Closes the current document without saving it. Afterwards no document is current, even if
// earlier ones are still open; the next work needs Datei_Oeffnen or Datei_Neu.
void Unositzung::Datei_Schliessen()
{
    d->Pruefen();
    try {
        // Closing comes before the state is cleared: if it fails, the exception leaves the
        // document current and listed in Geoeffnet, so Word_Beenden can try it again.
        uno::Reference<util::XCloseable>(d->Dokument, uno::UNO_QUERY_THROW)->close(true);
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Das Dokument kann nicht geschlossen werden"), e);
    }
    d->Geoeffnet.removeAll(d->Dokument);
    d->Dokument.clear();
    d->Text.clear();
    d->Cursor.clear();
    d->Tabelle.clear();
}

// Inserts the content of another file at the insertion point. Failures, a missing document among
// them, are reported by false and not by an exception, so the caller has to look at the result.
bool Unositzung::Datei_Einfuegen(const QString &name)
{
    try {
        auto [text, cursor] = d->Ziel();
        Q_UNUSED(text);
        // It is the text cursor, not the document, that offers the insertion of files, which is
        // what makes the content land at the insertion point.
        uno::Reference<document::XDocumentInsertable> einfuegbar(cursor, uno::UNO_QUERY_THROW);
        einfuegbar->insertDocumentFromURL(dateiUrl(name), {});
        // the cursor spans what was inserted: the next text follows it
        cursor->collapseToEnd();
        return true;
    } catch (const uno::Exception &) {
        return false;
    } catch (const Textverarbeitungsfehler &) {
        return false;
    }
}

void Unositzung::Drucken()
{
    d->Pruefen();
    try {
        uno::Reference<view::XPrintable>(d->Dokument, uno::UNO_QUERY_THROW)->print({});
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Das Dokument kann nicht gedruckt werden"), e);
    }
}

// Also the way back from a table or a page header: Zum_Rumpf leaves both before the cursor is
// placed.
void Unositzung::Dokumentanfang()
{
    d->Zum_Rumpf();
    d->Cursor->gotoStart(false);
}

void Unositzung::Dokumentende()
{
    d->Zum_Rumpf();
    d->Cursor->gotoEnd(false);
}

// Replaces the nearest hit at or after the insertion point, within the text that point stands in,
// and puts the insertion point behind the replacement, so repeated calls walk forward through the
// text. A current table is left first. Whether something was replaced is told by m_gefunden alone.
void Unositzung::Text_Ersetzen_Ab_Einfuegemarke(const QString &suchen, const QString &ersetzen)
{
    // Reset before anything can fail, so an exception swallowed below reads as "not found" and not
    // as the result of an earlier search.
    m_gefunden = false;
    try {
        d->Pruefen();
        d->Tabelle.clear();
        uno::Reference<text::XTextRangeCompare> vergleich(d->Text, uno::UNO_QUERY_THROW);
        // The hits come in ascending order, so the first that does not start before the cursor is
        // the nearest. Equality counts too: a hit that begins right at the insertion point is
        // replaced.
        for (const uno::Reference<text::XTextRange> &r : d->Fundstellen(suchen))
            if (vergleich->compareRegionStarts(d->Cursor->getStart(), r) >= 0) {
                // The hit is emptied and then refilled piece by piece at a cursor in its place,
                // because line breaks go in as control characters between the pieces.
                r->setString(rtl::OUString());
                d->Cursor = d->Text->createTextCursorByRange(r->getEnd());
                // a vertical tab is a manual line break, as in Word
                const QStringList teile = ersetzen.split(QChar(0x0B));
                // A text with one vertical tab gives two parts: the first is inserted, then a
                // break, then the second. An empty replacement gives one empty part, and the hit
                // is simply deleted.
                for (qsizetype i = 0; i < teile.size(); ++i) {
                    if (i > 0)
                        d->Text->insertControlCharacter(als<text::XTextRange>(d->Cursor),
                                                        text::ControlCharacter::LINE_BREAK, false);
                    d->Text->insertString(als<text::XTextRange>(d->Cursor), ou(teile[i]), false);
                }
                m_gefunden = true;
                return;
            }
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Searches backwards from the insertion point and wraps round at the beginning. With hits at 10,
// 40 and 70 and the insertion point at 50 it finds 40, a further call 10, and the next one 70. The
// text found stays selected by the cursor; m_gefunden tells the outcome.
void Unositzung::Text_Suchen(const QString &text)
{
    m_gefunden = false;
    try {
        d->Pruefen();
        d->Tabelle.clear();
        uno::Reference<text::XTextRangeCompare> vergleich(d->Text, uno::UNO_QUERY_THROW);
        const std::vector<uno::Reference<text::XTextRange>> stellen = d->Fundstellen(text);
        if (stellen.empty())
            return;
        // the nearest before the insertion point, else the last of the text
        uno::Reference<text::XTextRange> fund = stellen.back();
        // The list ascends, so the last hit that passes the test is the nearest before the cursor.
        // The comparison is strict and uses the cursor's start: the hit selected by the previous
        // search does not count again.
        for (const uno::Reference<text::XTextRange> &r : stellen)
            if (vergleich->compareRegionStarts(r, d->Cursor->getStart()) > 0)
                fund = r;
        d->Cursor = d->Text->createTextCursorByRange(fund);
        m_gefunden = true;
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Moves the insertion point to the start of the header that belongs to the page style at the
// cursor. When that style has no header, nothing changes and the following text goes where it
// would have gone before. Dokumentanfang or Dokumentende lead back to the body.
void Unositzung::Ansicht_Kopfzeile()
{
    try {
        d->Pruefen();
        rtl::OUString seite;
        uno::Reference<beans::XPropertySet>(d->Cursor, uno::UNO_QUERY_THROW)->getPropertyValue("PageStyleName") >>=
            seite;
        uno::Reference<beans::XPropertySet> stil = d->Vorlage("PageStyles", seite);
        bool an = false;
        stil->getPropertyValue("HeaderIsOn") >>= an;
        uno::Reference<text::XText> kopf;
        // The three tests guard each other from left to right: header switched on, property
        // holding a text, text not empty as a reference. The state below changes only after all
        // have passed.
        if (!an || !(stil->getPropertyValue("HeaderText") >>= kopf) || !kopf.is())
            return;
        d->Tabelle.clear();
        d->Text = kopf;
        d->Cursor = kopf->createTextCursor();
        d->Cursor->gotoStart(false);
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Places a picture in the middle cell of a borderless table with one row and three columns. The
// insertion point stays in that middle cell, so it takes two calls of Naechste_Zelle to get out of
// the table again.
void Unositzung::Diagramm_Einfuegen(const QString &bild)
{
    try {
        Tabelle_Einfuegen(1, 3);
        // the middle column takes the text width, the table draws no lines
        uno::Reference<beans::XPropertySet> eig(d->Tabelle, uno::UNO_QUERY_THROW);
        // Two separators make three columns. Their positions are shares of the table's relative
        // width of 10000, so the outer columns get 300 each and the middle one 9400, that is 94
        // percent.
        uno::Sequence<text::TableColumnSeparator> trenner(2);
        trenner.getArray()[0] = text::TableColumnSeparator(300, true);
        trenner.getArray()[1] = text::TableColumnSeparator(9700, true);
        eig->setPropertyValue("TableColumnSeparators", uno::Any(trenner));
        // The lines themselves keep their default width of zero. The flags are still needed: a
        // line not marked as valid would be ignored, and the table would keep its default border
        // there.
        table::TableBorder ohne;
        ohne.IsTopLineValid = ohne.IsBottomLineValid = ohne.IsLeftLineValid = ohne.IsRightLineValid = true;
        ohne.IsHorizontalLineValid = ohne.IsVerticalLineValid = true;
        eig->setPropertyValue("TableBorder", uno::Any(ohne));
        // Goes from A1, where Tabelle_Einfuegen leaves the insertion point, to B1; the picture is
        // then put into that cell.
        Naechste_Zelle();
        Grafik_Einfuegen(bild, false);
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Goes on by a paragraph, not by a line on the page: to the start of the next one, or to the end
// of the last one when there is none. A current table is left first.
void Unositzung::Zeile_Abwaerts()
{
    try {
        d->Pruefen();
        d->Tabelle.clear();
        // After Text_Suchen the cursor still spans the hit; it is reduced to its end before it
        // moves on.
        d->Cursor->collapseToEnd();
        uno::Reference<text::XParagraphCursor> absatz(d->Cursor, uno::UNO_QUERY_THROW);
        if (!absatz->gotoNextParagraph(false))
            absatz->gotoEndOfParagraph(false);
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Inserts at the insertion point or, in a table, at the end of the current cell. An alignment of
// 0, 1 or 2 means left, centred or right; other values leave the paragraph as it is.
void Unositzung::Text_Einfuegen(const QString &text, int ausrichtung)
{
    try {
        auto [ziel, cursor] = d->Ziel();
        ziel->insertString(als<text::XTextRange>(cursor), ou(text), false);
        static const style::ParagraphAdjust kAusrichtung[] = {
            style::ParagraphAdjust_LEFT, style::ParagraphAdjust_CENTER, style::ParagraphAdjust_RIGHT};
        // The alignment belongs to the paragraph, so it takes in text that was already there
        // before this call.
        if (ausrichtung >= 0 && ausrichtung <= 2)
            uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)
                ->setPropertyValue("ParaAdjust", uno::Any(sal_Int16(kAusrichtung[ausrichtung])));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Der Text kann nicht eingefügt werden"), e);
    }
}

void Unositzung::Absatz()
{
    try {
        auto [ziel, cursor] = d->Ziel();
        ziel->insertControlCharacter(als<text::XTextRange>(cursor), text::ControlCharacter::PARAGRAPH_BREAK, false);
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Der Absatz kann nicht eingefügt werden"), e);
    }
}

// Leaves a current table and works at the cursor of the running text.
void Unositzung::Seitenwechsel_Einfuegen()
{
    d->Pruefen();
    d->Tabelle.clear();
    try {
        // The paragraph break comes first and moves the cursor into the new paragraph. The page
        // break is then set before that one; without the new paragraph, the text already written
        // would move to the next page as well.
        d->Text->insertControlCharacter(als<text::XTextRange>(d->Cursor), text::ControlCharacter::PARAGRAPH_BREAK,
                                        false);
        uno::Reference<beans::XPropertySet>(d->Cursor, uno::UNO_QUERY_THROW)
            ->setPropertyValue("BreakType", uno::Any(style::BreakType_PAGE_BEFORE));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Der Seitenwechsel kann nicht eingefügt werden"), e);
    }
}

// Works on the whole document, table cells and page headers included, and independently of the
// insertion point. Replacing all hits leaves the insertion point alone; replacing just the first
// moves it behind the replacement. Nothing reports whether a hit was found.
void Unositzung::Text_Ersetzen(const QString &suchen, const QString &ersetzen, bool nurErstes)
{
    try {
        d->Pruefen();
        uno::Reference<util::XReplaceable> ersetzbar(d->Dokument, uno::UNO_QUERY_THROW);
        uno::Reference<util::XReplaceDescriptor> beschreibung = ersetzbar->createReplaceDescriptor();
        beschreibung->setSearchString(ou(suchen));
        beschreibung->setReplaceString(ou(ersetzen));
        if (!nurErstes) {
            ersetzbar->replaceAll(als<util::XSearchDescriptor>(beschreibung));
            return;
        }
        uno::Reference<text::XTextRange> fund(ersetzbar->findFirst(als<util::XSearchDescriptor>(beschreibung)),
                                              uno::UNO_QUERY);
        if (!fund.is())
            return;
        fund->setString(ou(ersetzen));
        d->Tabelle.clear();
        // The hit may lie in another text than the present one, so Cursor and Text are both taken
        // from the text of the hit and go on belonging together.
        d->Cursor = fund->getText()->createTextCursorByRange(fund->getEnd());
        d->Text = fund->getText();
    } catch (const std::exception &) {
    } catch (const uno::Exception &) { }
}

// Inserts a table at the cursor of the running text and makes its first cell the place for the
// next text. If a table is current, it is left first, so tables are not nested. Sizes outside the
// limits raise an error before anything is changed.
void Unositzung::Tabelle_Einfuegen(int zeilen, int spalten)
{
    d->Pruefen();
    // With at most 26 columns the cells of a row run from A to Z.
    if (zeilen < 1 || spalten < 1 || spalten > 26)
        throw Textverarbeitungsfehler(
            QStringLiteral("Eine Tabelle mit %1 Zeilen und %2 Spalten ist nicht möglich.").arg(zeilen).arg(spalten));
    try {
        uno::Reference<lang::XMultiServiceFactory> fabrik(d->Dokument, uno::UNO_QUERY_THROW);
        uno::Reference<text::XTextTable> tabelle(fabrik->createInstance("com.sun.star.text.TextTable"),
                                                 uno::UNO_QUERY_THROW);
        // The size must be set before the table is inserted: a Writer table cannot be initialized
        // once it is part of the document.
        tabelle->initialize(zeilen, spalten);
        // a short table stands whole on one page: its head rows never stay
        // alone at the foot of a page
        if (zeilen <= kUngeteilteZeilen)
            uno::Reference<beans::XPropertySet>(tabelle, uno::UNO_QUERY_THROW)
                ->setPropertyValue("Split", uno::Any(false));
        d->Tabelle.clear();
        d->Text->insertTextContent(als<text::XTextRange>(d->Cursor), als<text::XTextContent>(tabelle), false);
        // Set only after the insertion has succeeded; if that fails, no table is current and text
        // goes to Cursor.
        d->Tabelle = tabelle;
        d->Zelle = rtl::OUString("A1");
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Die Tabelle kann nicht eingefügt werden"), e);
    }
}

// Moves to the next cell; in a table of two by two that is A1, B1, A2, B2. After the last cell the
// table is left and further text goes to Cursor. Without a table the call does nothing.
void Unositzung::Naechste_Zelle()
{
    d->Pruefen();
    if (!d->Tabelle.is())
        return;
    // in the order of the document, also after cells were merged or split
    const uno::Sequence<rtl::OUString> namen = d->Tabelle->getCellNames();
    // The loop stops one short of the end, so the last cell has no match here. That case, and a
    // cell name that no longer exists, both end in clearing the table below.
    for (sal_Int32 i = 0; i + 1 < namen.getLength(); ++i)
        if (namen[i] == d->Zelle) {
            d->Zelle = namen[i + 1];
            return;
        }
    d->Tabelle.clear();
}

// Loads the picture through the office's graphic provider, sets its size and inserts it at the
// insertion point or in the current cell. A picture that cannot be read is left out without a
// message, and the document goes on without it.
void Unositzung::Grafik_Einfuegen(const QString &datei, bool verknuepfen)
{
    Q_UNUSED(verknuepfen); // pictures are always embedded: a document travels without its links
    try {
        auto [ziel, cursor] = d->Ziel();
        uno::Reference<graphic::XGraphicProvider> anbieter =
            graphic::GraphicProvider::create(Bueroprozess::Instanz().Kontext());
        const uno::Sequence<beans::PropertyValue> quelle =
            eigenschaften({eigenschaft("URL", uno::Any(dateiUrl(datei)))});
        uno::Reference<graphic::XGraphic> grafik = anbieter->queryGraphic(quelle);
        if (!grafik.is())
            return;
        uno::Reference<lang::XMultiServiceFactory> fabrik(d->Dokument, uno::UNO_QUERY_THROW);
        uno::Reference<text::XTextContent> objekt(fabrik->createInstance("com.sun.star.text.TextGraphicObject"),
                                                  uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> eig(objekt, uno::UNO_QUERY_THROW);
        eig->setPropertyValue("Graphic", uno::Any(grafik));
        // Anchored as a character, the picture stands in the line like a letter. The centring of
        // the paragraph at the end depends on this, as does the next text following after the
        // picture.
        eig->setPropertyValue("AnchorType", uno::Any(text::TextContentAnchorType_AS_CHARACTER));
        awt::Size groesse;
        uno::Reference<beans::XPropertySet>(grafik, uno::UNO_QUERY_THROW)->getPropertyValue("Size100thMM") >>= groesse;
        // Pictures without a resolution of their own have no size in millimetres. It is then
        // worked out from the pixels: 960 of them give 960 * 2540 / 96 = 25400, that is 254 mm.
        if (groesse.Width <= 0 || groesse.Height <= 0) {
            awt::Size pixel;
            uno::Reference<beans::XPropertySet>(grafik, uno::UNO_QUERY_THROW)->getPropertyValue("SizePixel") >>= pixel;
            // 96 dots per inch
            groesse = awt::Size(pixel.Width * 2540 / 96, pixel.Height * 2540 / 96);
        }
        // as the word processor does, a picture wider than the text of its
        // page is shrunk to that width (a chart would be cut off at the margin)
        const sal_Int32 breite = d->Textbreite();
        if (breite > 0 && groesse.Width > breite) {
            // The height has to be computed before the width is overwritten. A picture of 25400 by
            // 12700 on a text width of 16500 becomes 16500 by 8250. The product is formed in 64
            // bits, as it can exceed the range of 32.
            groesse.Height = sal_Int32(qint64(groesse.Height) * breite / groesse.Width);
            groesse.Width = breite;
        }
        eig->setPropertyValue("Width", uno::Any(groesse.Width));
        eig->setPropertyValue("Height", uno::Any(groesse.Height));
        ziel->insertTextContent(als<text::XTextRange>(cursor), objekt, false);
        uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)
            ->setPropertyValue("ParaAdjust", uno::Any(sal_Int16(style::ParagraphAdjust_CENTER)));
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Joins the current cell with the n cells to its right, so n = 2 at A1 takes in A1 to C1. The
// joined cell keeps the name A1 and stays current, while the cells after it in the row are
// renamed; Naechste_Zelle copes because it reads the names afresh.
void Unositzung::Zellen_Verbinden(int n)
{
    try {
        uno::Reference<text::XTextTableCursor> c = d->Zellcursor();
        // The true extends the selection from the current cell instead of just moving to another
        // one.
        if (n < 1 || !c->goRight(sal_Int16(n), true))
            throw Textverarbeitungsfehler(QStringLiteral("Rechts der Zelle stehen keine %1 Zellen.").arg(n));
        if (!c->mergeRange())
            throw Textverarbeitungsfehler(QStringLiteral("Die Zellen können nicht verbunden werden."));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Die Zellen können nicht verbunden werden"), e);
    }
}

// Splits the current cell into n cells side by side. Fewer than 2 changes nothing, but a missing
// table raises an error even then, since the cursor is fetched first.
void Unositzung::Zellen_Teilen(int n)
{
    try {
        uno::Reference<text::XTextTableCursor> c = d->Zellcursor();
        if (n < 2)
            return;
        // The office counts the cuts and not the parts: three cells need two cuts. The false
        // stands for cells next to one another instead of one above the other.
        if (!c->splitRange(sal_Int16(n - 1), false))
            throw Textverarbeitungsfehler(QStringLiteral("Die Zelle kann nicht geteilt werden."));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Die Zelle kann nicht geteilt werden"), e);
    }
}

// Sets the column widths of one row, counted from 0, in proportion to the shares given. Rows have
// separators of their own, so one with merged or split cells can differ from the others. Without a
// current table, or when the arguments do not fit the row, nothing changes.
void Unositzung::Zeilenbreiten_Setzen(int zeile, const QList<double> &anteile)
{
    if (!d->Tabelle.is() || anteile.size() < 2)
        return;
    try {
        uno::Reference<container::XIndexAccess> zeilen(d->Tabelle->getRows(), uno::UNO_QUERY_THROW);
        if (zeile < 0 || zeile >= zeilen->getCount())
            return;
        uno::Reference<beans::XPropertySet> z(zeilen->getByIndex(zeile), uno::UNO_QUERY_THROW);
        uno::Sequence<text::TableColumnSeparator> trenner;
        z->getPropertyValue("TableColumnSeparators") >>= trenner;
        // A row of k cells has k - 1 separators. If the number of shares does not match, the row
        // is left alone rather than set in part.
        if (trenner.getLength() != anteile.size() - 1)
            return;
        // Stays at 10000 if the table does not deliver the value.
        sal_Int16 summe = 10000;
        uno::Reference<beans::XPropertySet>(d->Tabelle, uno::UNO_QUERY_THROW)
            ->getPropertyValue("TableColumnRelativeSum") >>= summe;
        double gesamt = 0;
        for (const double a : anteile)
            gesamt += std::max(a, 0.0);
        // Shares that are all zero or negative would lead to a division by zero below.
        if (gesamt <= 0)
            return;
        // the separators at the running sums of the shares
        double lauf = 0;
        text::TableColumnSeparator *t = trenner.getArray();
        // Shares of 1, 2 and 1 add up to 4 and put the separators at 2500 and 7500 of 10000.
        // Rounding the running sum, and not each width, keeps rounding errors from adding up
        // across the row. The last share needs no separator, as the table's edge ends it.
        for (sal_Int32 i = 0; i < trenner.getLength(); ++i) {
            lauf += std::max(anteile[i], 0.0);
            t[i].Position = sal_Int16(std::lround(lauf / gesamt * summe));
        }
        z->setPropertyValue("TableColumnSeparators", uno::Any(trenner));
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

void Unositzung::Tabellenrahmen_Setzen()
{
    // Called for its check alone: it raises an error when there is no document or no current
    // table. The cursor it returns is not used.
    d->Zellcursor();
    try {
        // 1.5 points outside, 0.75 points between the cells
        table::TableBorder rahmen;
        // A point is 2540 / 72 = 35.28 hundredths of a millimetre, so 1.5 points give 52.9,
        // rounded to 53, and 0.75 points give 26.5, set as 26.
        rahmen.TopLine = rahmen.BottomLine = rahmen.LeftLine = rahmen.RightLine = linie(53);
        rahmen.HorizontalLine = rahmen.VerticalLine = linie(26);
        rahmen.IsTopLineValid = rahmen.IsBottomLineValid = rahmen.IsLeftLineValid = rahmen.IsRightLineValid = true;
        rahmen.IsHorizontalLineValid = rahmen.IsVerticalLineValid = true;
        uno::Reference<beans::XPropertySet>(d->Tabelle, uno::UNO_QUERY_THROW)
            ->setPropertyValue("TableBorder", uno::Any(rahmen));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Der Tabellenrahmen kann nicht gesetzt werden"), e);
    }
}

// Changes the paragraph style itself, so the paragraphs using it follow, apart from what is
// formatted directly in them. An empty name means the style of the paragraph at the insertion
// point. A style the document does not know is passed over without a message.
void Unositzung::Formatvorlage_Definieren(const QString &vorlage, const QString &schrift, int punkte, bool kursiv,
                                          bool fett, bool standard)
{
    Q_UNUSED(standard); // the definition lives in the document
    try {
        auto [ziel, cursor] = d->Ziel();
        Q_UNUSED(ziel);
        rtl::OUString name = vorlagenname(vorlage);
        if (vorlage.isEmpty())
            uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)->getPropertyValue("ParaStyleName") >>=
                name;
        uno::Reference<beans::XPropertySet> eig = d->Vorlage("ParagraphStyles", name);
        eig->setPropertyValue("CharFontName", uno::Any(ou(schrift)));
        // A size of 0 or less keeps the size the style has. Weight and posture below have no such
        // value: false actively switches bold or italic off.
        if (punkte > 0)
            eig->setPropertyValue("CharHeight", uno::Any(float(punkte)));
        eig->setPropertyValue("CharWeight", uno::Any(fett ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL));
        eig->setPropertyValue("CharPosture", uno::Any(kursiv ? awt::FontSlant_ITALIC : awt::FontSlant_NONE));
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Formats the whole paragraph at the insertion point directly, leaving its style as it is; in a
// table that is the last paragraph of the current cell.
void Unositzung::Zeile_Formatieren(int punkte, bool fett)
{
    try {
        auto [ziel, cursor] = d->Ziel();
        // A cursor of its own is used, as the selection made below would otherwise remain on the
        // session's cursor and its position would be lost.
        uno::Reference<text::XTextCursor> c = ziel->createTextCursorByRange(cursor->getStart());
        uno::Reference<text::XParagraphCursor> absatz(c, uno::UNO_QUERY_THROW);
        absatz->gotoStartOfParagraph(false);
        absatz->gotoEndOfParagraph(true);
        uno::Reference<beans::XPropertySet> eig(c, uno::UNO_QUERY_THROW);
        eig->setPropertyValue("CharHeight", uno::Any(float(punkte)));
        eig->setPropertyValue("CharWeight", uno::Any(fett ? awt::FontWeight::BOLD : awt::FontWeight::NORMAL));
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Removes empty paragraphs from the end of the text the insertion point stands in, at most n + 1
// of them: n = 2 removes up to three. It stops early at a paragraph with content or at a table.
// Afterwards the cursor stands at the start of that text.
void Unositzung::Dokumentende_Bereinigen(int n, bool ansichtWechseln)
{
    Q_UNUSED(ansichtWechseln); // the session has no view
    try {
        d->Pruefen();
        d->Tabelle.clear();
        for (int i = 0; i <= n; ++i) {
            // the last two parts of the body text
            uno::Reference<container::XEnumeration> teile =
                uno::Reference<container::XEnumerationAccess>(d->Text, uno::UNO_QUERY_THROW)->createEnumeration();
            uno::Reference<text::XTextRange> vorletzter, letzter;
            // Runs through to the end and keeps the last two parts. The enumeration is created
            // anew in each round because the deletion changes the text. With a single paragraph
            // vorletzter stays empty, and the test below ends the loop.
            while (teile->hasMoreElements()) {
                vorletzter = letzter;
                letzter.set(teile->nextElement(), uno::UNO_QUERY);
            }
            const auto absatz = [](const uno::Reference<text::XTextRange> &r) {
                uno::Reference<lang::XServiceInfo> info(r, uno::UNO_QUERY);
                return r.is() && info.is() && info->supportsService("com.sun.star.text.Paragraph");
            };
            // a table keeps the paragraph after it
            if (!absatz(letzter) || !absatz(vorletzter) || !letzter->getString().isEmpty())
                break;
            uno::Reference<text::XTextCursor> rest = d->Text->createTextCursorByRange(vorletzter->getStart());
            // Read before deleting: joining two paragraphs can change the attributes of the one
            // that remains, and its page break is put back afterwards.
            uno::Any wechsel =
                uno::Reference<beans::XPropertySet>(rest, uno::UNO_QUERY_THROW)->getPropertyValue("BreakType");
            // The selection starts at the end of the last paragraph but one, so it covers the
            // paragraph mark between the two. Emptying just the last paragraph would not make it
            // disappear.
            uno::Reference<text::XTextCursor> weg = d->Text->createTextCursorByRange(vorletzter->getEnd());
            weg->gotoRange(letzter->getEnd(), true);
            weg->setString(rtl::OUString());
            // the paragraph that remains keeps its own page break
            uno::Reference<beans::XPropertySet>(rest, uno::UNO_QUERY_THROW)->setPropertyValue("BreakType", wechsel);
        }
        d->Cursor->gotoStart(false);
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Deletes the character after the insertion point, like the delete key. At the end of a paragraph
// that is the paragraph mark, which joins the next paragraph to it.
void Unositzung::Zeichen_Loeschen()
{
    try {
        auto [ziel, cursor] = d->Ziel();
        // Starts at the start of the cursor: if it still spans a hit of Text_Suchen, the first
        // character of the hit is deleted. At the end of the text goRight fails and nothing
        // happens.
        uno::Reference<text::XTextCursor> weg = ziel->createTextCursorByRange(cursor->getStart());
        if (!weg->goRight(1, true))
            return;
        // the end of a paragraph before a table: as in Word the table stays
        // (the selection would take it along)
        if (uno::Reference<container::XEnumerationAccess> teile(weg, uno::UNO_QUERY); teile.is()) {
            // Enumerating the selection lists the paragraphs and tables it touches; a single table
            // among them is enough to give up the deletion.
            uno::Reference<container::XEnumeration> e = teile->createEnumeration();
            while (e.is() && e->hasMoreElements()) {
                uno::Reference<lang::XServiceInfo> teil(e->nextElement(), uno::UNO_QUERY);
                if (teil.is() && teil->supportsService("com.sun.star.text.TextTable"))
                    return;
            }
        }
        weg->setString(rtl::OUString());
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Sets up the numbering of the four upper heading levels for the whole document, then inserts a
// table of contents at the insertion point.
void Unositzung::Verzeichnis()
{
    try {
        auto [ziel, cursor] = d->Ziel();
        // headings numbered 1, 1.1, 1.1.1, 1.1.1.1
        uno::Reference<container::XIndexReplace> nummern =
            uno::Reference<text::XChapterNumberingSupplier>(d->Dokument, uno::UNO_QUERY_THROW)
                ->getChapterNumberingRules();
        for (sal_Int32 ebene = 0; ebene < 4; ++ebene) {
            uno::Sequence<beans::PropertyValue> stufe;
            // This yields a copy of the level's settings; changes take effect only when
            // replaceByIndex writes them back at the end of the round.
            nummern->getByIndex(ebene) >>= stufe;
            // Overwrites the property if the level already has it and appends it otherwise, so
            // that no name occurs twice.
            const auto setze = [&stufe](const char *name, const uno::Any &wert) {
                const rtl::OUString n = rtl::OUString::createFromAscii(name);
                for (beans::PropertyValue &p : std::span(stufe.getArray(), size_t(stufe.getLength())))
                    if (p.Name == n) {
                        p.Value = wert;
                        return;
                    }
                stufe.realloc(stufe.getLength() + 1);
                // The array is fetched again after realloc, which may have moved the elements.
                stufe.getArray()[stufe.getLength() - 1] = eigenschaft(name, wert);
            };
            // Each level shows the numbers of those above it: for ebene = 2 the format is
            // "%1%.%2%.%3%", and a heading reads, for example, 2.1.3. ParentNumbering below counts
            // the levels shown and has to fit, here 3.
            rtl::OUString format;
            for (sal_Int32 i = 1; i <= ebene + 1; ++i)
                format += (i > 1 ? rtl::OUString(".") : rtl::OUString()) + "%" + rtl::OUString::number(i) + "%";
            // the number, then the text at a tab: a heading that breaks
            // onto a second line goes on below its text, not below its number
            const sal_Int32 einzug = 1000 + 250 * ebene; // 1/100 mm
            setze("NumberingType", uno::Any(style::NumberingType::ARABIC));
            setze("ParentNumbering", uno::Any(sal_Int16(ebene + 1)));
            setze("ListFormat", uno::Any(format));
            setze("PositionAndSpaceMode", uno::Any(text::PositionAndSpaceMode::LABEL_ALIGNMENT));
            setze("LabelFollowedBy", uno::Any(text::LabelFollow::LISTTAB));
            setze("ListtabStopPosition", uno::Any(einzug));
            setze("IndentAt", uno::Any(einzug));
            setze("FirstLineIndent", uno::Any(-einzug));
            nummern->replaceByIndex(ebene, uno::Any(stufe));
        }
        uno::Reference<lang::XMultiServiceFactory> fabrik(d->Dokument, uno::UNO_QUERY_THROW);
        uno::Reference<text::XDocumentIndex> verzeichnis(fabrik->createInstance("com.sun.star.text.ContentIndex"),
                                                         uno::UNO_QUERY_THROW);
        uno::Reference<beans::XPropertySet> eig(verzeichnis, uno::UNO_QUERY_THROW);
        // The entries come from the headings by their outline level, and Level limits them to the
        // four levels numbered above.
        eig->setPropertyValue("CreateFromOutline", uno::Any(true));
        eig->setPropertyValue("Level", uno::Any(sal_Int16(4)));
        // the documents carry their own heading above the table (the office's
        // would be in the language of its installation)
        eig->setPropertyValue("Title", uno::Any(rtl::OUString()));
        ziel->insertTextContent(als<text::XTextRange>(cursor), als<text::XTextContent>(verzeichnis), false);
        // An inserted index is empty until it is refreshed. It then lists the headings present at
        // this moment; later ones enter through Verzeichnisse_Aktualisieren.
        uno::Reference<util::XRefreshable>(verzeichnis, uno::UNO_QUERY_THROW)->refresh();
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Das Inhaltsverzeichnis kann nicht eingefügt werden"), e);
    }
}

namespace {

// Whether a text holds the field of the page number.
bool hatSeitenzahl(const uno::Reference<text::XText> &text)
{
    // Descends from the paragraphs to their portions and looks at the fields among these. Parts
    // that cannot be enumerated are skipped, and an empty reference gives false.
    uno::Reference<container::XEnumerationAccess> absaetze(text, uno::UNO_QUERY);
    if (!absaetze.is())
        return false;
    for (uno::Reference<container::XEnumeration> a = absaetze->createEnumeration(); a->hasMoreElements();) {
        uno::Reference<container::XEnumerationAccess> teile(a->nextElement(), uno::UNO_QUERY);
        if (!teile.is())
            continue;
        for (uno::Reference<container::XEnumeration> t = teile->createEnumeration(); t->hasMoreElements();) {
            uno::Reference<beans::XPropertySet> teil(t->nextElement(), uno::UNO_QUERY);
            rtl::OUString art;
            // Only a portion of the type TextField has a field to ask for, so the type is tested
            // before the property is read.
            if (!teil.is() || !(teil->getPropertyValue("TextPortionType") >>= art) || art != "TextField")
                continue;
            uno::Reference<lang::XServiceInfo> feld(teil->getPropertyValue("TextField"), uno::UNO_QUERY);
            if (feld.is() && feld->supportsService("com.sun.star.text.TextField.PageNumber"))
                return true;
        }
    }
    return false;
}

} // namespace

// Gives the footers of the page styles in use a centred page number where they have none. Footers
// that already hold one are left alone, so calling it again does not add a second number. With
// erste_Seite_Ohne the first page of the document stays without header and footer text.
void Unositzung::Seitenzahlen_Sicherstellen(bool erste_Seite_Ohne)
{
    try {
        d->Pruefen();
        uno::Reference<container::XNameAccess> stile(
            uno::Reference<style::XStyleFamiliesSupplier>(d->Dokument, uno::UNO_QUERY_THROW)
                ->getStyleFamilies()
                ->getByName("PageStyles"),
            uno::UNO_QUERY_THROW);
        uno::Reference<lang::XMultiServiceFactory> fabrik(d->Dokument, uno::UNO_QUERY_THROW);
        // the page style of the document's first page
        rtl::OUString ersterStil;
        if (erste_Seite_Ohne) {
            uno::Reference<text::XTextCursor> anfang = d->Text->createTextCursor();
            anfang->gotoStart(false);
            uno::Reference<beans::XPropertySet>(anfang, uno::UNO_QUERY_THROW)->getPropertyValue("PageStyleName") >>=
                ersterStil;
        }
        for (const rtl::OUString &name : stile->getElementNames()) {
            uno::Reference<style::XStyle> stil(stile->getByName(name), uno::UNO_QUERY);
            // Styles that are not in use are passed over, as the office brings many that the
            // document never shows.
            if (!stil.is() || !stil->isInUse())
                continue;
            uno::Reference<beans::XPropertySet> eig(stil, uno::UNO_QUERY_THROW);
            uno::Reference<beans::XPropertySetInfo> info = eig->getPropertySetInfo();
            bool an = false;
            eig->getPropertyValue("FooterIsOn") >>= an;
            // The footer must be switched on before its text is asked for below: while it is off,
            // the style has no footer text to deliver.
            if (!an)
                eig->setPropertyValue("FooterIsOn", uno::Any(true));
            // the first page of the document (its cover) with a header and a
            // footer of its own, left empty
            const bool ohneErste = erste_Seite_Ohne && name == ersterStil && info->hasPropertyByName("FirstIsShared");
            if (ohneErste) {
                // Separates the first page from the others. Only then does it have texts of its
                // own, and emptying them leaves the header and footer of the following pages
                // untouched.
                eig->setPropertyValue("FirstIsShared", uno::Any(false));
                for (const char *teil : {"HeaderTextFirst", "FooterTextFirst"}) {
                    uno::Reference<text::XText> erste;
                    if (info->hasPropertyByName(rtl::OUString::createFromAscii(teil))
                        && (eig->getPropertyValue(rtl::OUString::createFromAscii(teil)) >>= erste) && erste.is())
                        erste->setString(rtl::OUString());
                }
            }
            // the footers of left and first pages where they differ
            std::vector<const char *> fuesse {"FooterText"};
            bool gleich = true;
            // When the extraction fails, the condition is false and the footer counts as shared. A
            // footer for left pages is visited only where it differs, since a shared one is
            // covered by FooterText.
            if ((eig->getPropertyValue("FooterIsShared") >>= gleich) && !gleich)
                fuesse.push_back("FooterTextLeft");
            // The cover's empty footer is kept out of the list, or it would get the number it has
            // just been freed from.
            if (!ohneErste && info->hasPropertyByName("FirstIsShared")
                && (eig->getPropertyValue("FirstIsShared") >>= gleich) && !gleich)
                fuesse.push_back("FooterTextFirst");
            for (const char *f : fuesse) {
                uno::Reference<text::XText> fuss;
                if (!(eig->getPropertyValue(rtl::OUString::createFromAscii(f)) >>= fuss) || !fuss.is()
                    || hatSeitenzahl(fuss))
                    continue;
                uno::Reference<text::XTextCursor> c = fuss->createTextCursor();
                c->gotoEnd(false);
                // An existing footer text keeps its paragraph and the number gets a new one below;
                // in an empty footer the first paragraph is used. As alignment belongs to the
                // paragraph, the centring further down does not affect the older text.
                if (!fuss->getString().isEmpty())
                    fuss->insertControlCharacter(als<text::XTextRange>(c), text::ControlCharacter::PARAGRAPH_BREAK,
                                                 false);
                // The cursor moves along with each insertion, so the field lands after the word
                // and the footer reads, for example, "Seite 3".
                fuss->insertString(als<text::XTextRange>(c), "Seite ", false);
                uno::Reference<beans::XPropertySet> nummer(
                    fabrik->createInstance("com.sun.star.text.TextField.PageNumber"), uno::UNO_QUERY_THROW);
                nummer->setPropertyValue("NumberingType", uno::Any(style::NumberingType::ARABIC));
                nummer->setPropertyValue("SubType", uno::Any(text::PageNumberType_CURRENT));
                fuss->insertTextContent(als<text::XTextRange>(c),
                                        uno::Reference<text::XTextContent>(nummer, uno::UNO_QUERY_THROW), false);
                uno::Reference<beans::XPropertySet>(c, uno::UNO_QUERY_THROW)
                    ->setPropertyValue("ParaAdjust", uno::Any(sal_Int16(style::ParagraphAdjust_CENTER)));
            }
        }
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Brings the indexes up to date. Refreshing one can change its length, which shifts the pages
// behind it and makes the numbers just entered wrong; layout and refresh therefore alternate until
// the texts no longer change. Call it after the content is complete.
void Unositzung::Verzeichnisse_Aktualisieren()
{
    try {
        d->Pruefen();
        uno::Reference<container::XIndexAccess> verzeichnisse =
            uno::Reference<text::XDocumentIndexesSupplier>(d->Dokument, uno::UNO_QUERY_THROW)->getDocumentIndexes();
        // the whole document laid out, as for printing: the page numbers the
        // indexes take are those of its last page too
        uno::Reference<view::XRenderable> drucken(d->Dokument, uno::UNO_QUERY_THROW);
        // The number of pages is not needed: asking for it makes the office lay out the document
        // to its end.
        const auto auslegen = [&] { drucken->getRendererCount(uno::Any(d->Dokument), {}); };
        const auto texte = [&] {
            QStringList t;
            for (sal_Int32 i = 0; i < verzeichnisse->getCount(); ++i) {
                uno::Reference<text::XDocumentIndex> v(verzeichnisse->getByIndex(i), uno::UNO_QUERY);
                // An index without the interface adds an empty string, so both lists compared
                // below keep the same length and order.
                t << (v.is() ? qs(v->getAnchor()->getString()) : QString());
            }
            return t;
        };
        // Usually a second or third round finds nothing new: if an index grows from one page to
        // two, the next round enters the shifted numbers. The limit of four ends the loop in case
        // the layout keeps switching between two states.
        for (int runde = 0; runde < 4; ++runde) {
            auslegen();
            const QStringList vorher = texte();
            for (sal_Int32 i = 0; i < verzeichnisse->getCount(); ++i)
                if (uno::Reference<util::XRefreshable> v(verzeichnisse->getByIndex(i), uno::UNO_QUERY); v.is())
                    v->refresh();
            if (texte() == vorher)
                break;
        }
    } catch (const uno::Exception &) {
    } catch (const std::exception &) { }
}

// Applies to the whole paragraph at the insertion point, or to the last one of the current cell.
// German names are translated by vorlagenname. Unlike Formatvorlage_Definieren, an unknown style
// raises an error here.
void Unositzung::Formatvorlage(const QString &name)
{
    try {
        auto [ziel, cursor] = d->Ziel();
        Q_UNUSED(ziel);
        uno::Reference<beans::XPropertySet>(cursor, uno::UNO_QUERY_THROW)
            ->setPropertyValue("ParaStyleName", uno::Any(vorlagenname(name)));
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Die Formatvorlage \"") + name + QStringLiteral("\" kann nicht gesetzt werden"), e);
    }
}

void Unositzung::Speichern(const QString &name)
{
    d->Pruefen();
    // The extension is checked before the office is asked, so an unknown format raises its own
    // message and writes no file.
    const rtl::OUString filter = filterVon(name);
    try {
        const uno::Sequence<beans::PropertyValue> p =
            eigenschaften({eigenschaft("FilterName", uno::Any(filter)), eigenschaft("Overwrite", uno::Any(true))});
        // storeToURL writes a copy: the open document does not take over the new name or format.
        // The same document can therefore be saved several times in a row, for instance as docx
        // and then as pdf. An existing file is overwritten.
        uno::Reference<frame::XStorable>(d->Dokument, uno::UNO_QUERY_THROW)->storeToURL(dateiUrl(name), p);
    } catch (const uno::Exception &e) {
        fehler(QStringLiteral("Das Dokument kann nicht als \"") + name + QStringLiteral("\" gespeichert werden"), e);
    }
}

} // namespace qz::documents

extern "C" {

// These functions have C linkage, so their names can be looked up in a library without C++ name
// mangling. The session returned is created with new and belongs to the caller.
qz::documents::Buerositzung *qz_buero_sitzung()
{
    return new qz::documents::Unositzung;
}

// The process is shared by the sessions, so the documents they still hold end with it; sessions
// should finish with Word_Beenden before.
void qz_buero_beenden()
{
    qz::documents::Bueroprozess::Instanz().Beenden();
}

bool qz_buero_installiert()
{
    return !qz::documents::Bueroprozess::Programm().isEmpty();
}

// The pointer must not be null, as it is dereferenced unchecked. The string is copied, so the
// caller may release its own afterwards.
void qz_buero_programmordner_setzen(const QString *ordner)
{
    qz::documents::Bueroprozess::Programmordner() = *ordner;
}
}
