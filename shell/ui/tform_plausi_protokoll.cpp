/*
 * Shows the outcome of a check run or a column transfer as an icon tree, or plain lines as text,
 * and prints and saves that text. For a check run, Uebernehme_Plausi_Protokoll fills two parallel
 * stores: the memo with the plain text and the tree with groups and rows. Printing and saving read
 * the memo and never the tree, so the memo must be filled before either gives useful output. Tree
 * rows hold raw pointers to entry objects that m_eintraege owns, so rows have to disappear before
 * their entries do. The print and save handlers catch std::exception themselves and turn it into a
 * message box.
 */
#include "shell/ui/tform_plausi_protokoll.h"

#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/plausiprotokoll.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/dateidialog.h"
#include "platform/text/dateformat.h"
#include "widgets/controls/ui/tqzspeedbutton.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

// A QPointer turns null by itself when the window is destroyed, so Zeige_Spaltenprotokoll then
// falls back to its own window instead of using a dangling pointer.
QPointer<TForm_Plausi_Protokoll> Form_Plausi_Protokoll;

namespace {

const QString kDruckTitel = QStringLiteral("Tarnholt-Quendra Prüfungsprotokoll");
// Screen pixels for each text line of a tree row; Neue_Zeile multiplies it by the number of lines.
constexpr int kZeilenhoehe = 18;
// Item data role under which Neue_Zeile stores the address of the entry and Eintrag reads it back.
constexpr int kEintragRolle = Qt::UserRole + 1;

// Height of a line of a font on a device: height plus external leading.
int zeilenhoehe(const QFont &font, QPaintDevice *geraet)
{
    // Passing the device gives metrics in its own dots. Screen metrics would be far too small for
    // a high-resolution printer, and the printed lines would overlap.
    const QFontMetrics fm(font, geraet);
    return fm.height() + std::max(0, fm.leading());
}

// The one flag switches bold and italic together: headings get both, body text neither.
QFont arial(int punkte, bool ueberschrift)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(punkte);
    f.setBold(ueberschrift);
    f.setItalic(ueberschrift);
    return f;
}

} // namespace

// --- page layout --------------------------------------------------------------------------

TProtokoll_Drucklayout::TProtokoll_Drucklayout(int dpi, int seitenhoehe, int ueberschrift_hoehe, int zeilenhoehe)
    : m_cm(qRound(dpi / 2.54))
    , m_seitenhoehe(seitenhoehe)
    , m_ueberschrift(ueberschrift_hoehe)
    , m_zeile(zeilenhoehe)
{ }

// Returns exactly one position per line, in order, so the caller can use the same index for text
// and position.
QList<TProtokoll_Drucklayout::Position> TProtokoll_Drucklayout::Zeilen(int anzahl) const
{
    QList<Position> positionen;
    positionen.reserve(anzahl);
    // Example with 600 dpi, heading height 120, line height 100 and page height 7000: one cm is
    // 236 dots, the rule lies at 120 + 236 + 100 + 236 = 692, and the first line starts at 692 +
    // 118 + 100 = 910. The limit is 7000 - 472 = 6528, so page 0 takes 57 lines, the last at 6510.
    // The next would start at 6610 and goes to page 1 at Y = 100, where 65 lines fit because there
    // is no heading.
    Position p {0, Linie_Y() + m_cm / 2 + m_zeile};
    for (int i = 0; i < anzahl; ++i) {
        // a page always takes its first line, however small it is
        if (p.Y > m_seitenhoehe - 2 * m_cm && p.Y > m_zeile) {
            ++p.Seite;
            p.Y = m_zeile;
        }
        positionen << p;
        p.Y += m_zeile;
    }
    return positionen;
}

// --- window -------------------------------------------------------------------------------

TForm_Plausi_Protokoll::TForm_Plausi_Protokoll(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Plausi_Protokoll"));
    setWindowTitle(QStringLiteral("Prüfungsprotokoll"));
    setSizeGripEnabled(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    const QStyle *s = style();
    // The position in this list is the number that entries carry as Icon2, so reordering it or
    // inserting in the middle changes the icons of existing rows.
    ImageList1 = {s->standardIcon(QStyle::SP_MessageBoxCritical),    s->standardIcon(QStyle::SP_DialogApplyButton),
                  s->standardIcon(QStyle::SP_MessageBoxInformation), s->standardIcon(QStyle::SP_MessageBoxWarning),
                  s->standardIcon(QStyle::SP_MessageBoxQuestion),    s->standardIcon(QStyle::SP_DialogYesButton)};

    vstProtokoll = new QTreeWidget(this);
    vstProtokoll->setObjectName(QStringLiteral("vstProtokoll"));
    vstProtokoll->setColumnCount(2);
    vstProtokoll->setHeaderLabels({QString(), QString()});
    vstProtokoll->setWordWrap(true);
    // Rows differ in height because Neue_Zeile gives entries with line breaks a taller size hint;
    // uniform heights would apply one row's height to all.
    vstProtokoll->setUniformRowHeights(false);
    vstProtokoll->setIconSize(QSize(16, 16));
    QHeaderView *kopf = vstProtokoll->header();
    kopf->setFixedHeight(15);
    kopf->setSectionsMovable(true);
    // The last section must not stretch: the text column absorbs width changes while the icon
    // column keeps its 30 pixels. The initial 553 + 30 add up to the window width of 583.
    kopf->setStretchLastSection(false);
    kopf->setSectionResizeMode(0, QHeaderView::Stretch);
    kopf->setSectionResizeMode(1, QHeaderView::Fixed);
    kopf->resizeSection(0, 553);
    kopf->resizeSection(1, 30);
    // the tree takes the place of the base dialog's filler
    delete Hauptlayout->takeAt(0);
    Hauptlayout->insertWidget(0, vstProtokoll, 1);

    // Hidden and outside the layout until Zeige_Zeilen inserts it, yet it is already the text
    // source for printing and saving.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setVisible(false);

    SpeedButton1 = new TQZSpeedButton(Panel_X);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(4, 4, 31, 31);
    SpeedButton1->setToolTip(QStringLiteral("Protokoll ausdrucken"));
    SpeedButton1->setIcon(QIcon::fromTheme(QStringLiteral("document-print"), s->standardIcon(QStyle::SP_FileIcon)));
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm_Plausi_Protokoll::SpeedButton1Click);
    SpeedButton2 = new TQZSpeedButton(Panel_X);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(44, 4, 31, 31);
    SpeedButton2->setToolTip(QStringLiteral("Protokoll speichern"));
    SpeedButton2->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm_Plausi_Protokoll::SpeedButton2Click);
    BitBtn_Std_Help->setProperty("HelpContext", 10540);

    // The dialog works on the caller's printer by reference, so the user's choices are in effect
    // when Drucke_Protokoll gets the same object.
    Druckdialog = [this](QPrinter &drucker) {
        QPrintDialog dialog(&drucker, this);
        return dialog.exec() == QDialog::Accepted;
    };
    Speicherdialog = [this](const QString &vorschlag) {
        return qz::Speicherdialog(this, QStringLiteral("Meldungen speichern"), vorschlag,
                                  QStringLiteral("Textdateien (*.txt)"), QStringLiteral("txt"));
    };
    resize(583, 473);
}

TForm_Plausi_Protokoll::~TForm_Plausi_Protokoll()
{
    // The tree widget is a child and is destroyed only by the base class, after m_eintraege is
    // gone. Clearing it here removes the rows while the entries they point to still exist.
    vstProtokoll->clear();
}

void TForm_Plausi_Protokoll::resizeEvent(QResizeEvent *e)
{
    TForm_StdDlg::resizeEvent(e);
    // OK, Cancel and help stay at the right edge
    const int b = width();
    // Fixed distances from the right edge; at the initial width of 583 the buttons start at 301,
    // 405 and 509. The base class handles the event first, so these positions are the final ones.
    Button_OK->move(b - 282, Button_OK->y());
    Button_Cancel->move(b - 178, Button_Cancel->y());
    BitBtn_Std_Help->move(b - 74, BitBtn_Std_Help->y());
}

TOParentMeineDaten *TForm_Plausi_Protokoll::Eintrag(const QTreeWidgetItem *item)
{
    // An item without stored data yields 0 and therefore nullptr. The pointer is borrowed: it
    // stays valid until the next Leeren or the end of the window, and the caller must not delete
    // it.
    return item ? reinterpret_cast<TOParentMeineDaten *>(item->data(0, kEintragRolle).value<quintptr>()) : nullptr;
}

void TForm_Plausi_Protokoll::Leeren()
{
    // Rows first, entries second; the other way round the rows would briefly hold pointers to
    // deleted objects.
    vstProtokoll->clear();
    m_eintraege.clear();
}

QTreeWidgetItem *TForm_Plausi_Protokoll::Neue_Zeile(QTreeWidgetItem *eltern,
                                                    std::unique_ptr<TOParentMeineDaten> eintrag)
{
    // Both constructors append at the end, so rows appear in the order of the calls. A null parent
    // makes a top-level row.
    auto *item = eltern ? new QTreeWidgetItem(eltern) : new QTreeWidgetItem(vstProtokoll);
    item->setText(0, eintrag->Text);
    // A number outside the image list leaves the icon column empty instead of failing.
    if (eintrag->Icon2 >= 0 && eintrag->Icon2 < ImageList1.size())
        item->setIcon(1, ImageList1.at(eintrag->Icon2));
    // The address stays correct after the move below, since moving a unique_ptr hands over
    // ownership without relocating the object.
    item->setData(0, kEintragRolle, QVariant::fromValue(reinterpret_cast<quintptr>(eintrag.get())));
    // A text with one line break counts as two lines and gets a height of 2 * 18 = 36 pixels.
    const int zeilen = static_cast<int>(eintrag->Text.count(QLatin1Char('\n'))) + 1;
    item->setSizeHint(0, QSize(-1, kZeilenhoehe * zeilen));
    // Ownership passes to the window here and eintrag is null afterwards, so everything that reads
    // the entry has to come before.
    m_eintraege.push_back(std::move(eintrag));
    return item;
}

void TForm_Plausi_Protokoll::Zeige_Pruefprotokoll(const QString &Zeile1, const QString &Zeile2,
                                                  const QStringList &Status, const QStringList &Texte,
                                                  const QString &Fehlgeschlagen, const QString &Erfolgreich)
{
    // Each call replaces the previous content. Status and Texte are paired by index, and the loops
    // stop at the shorter list. One pass per group keeps the checks in their input order within
    // it; a status that matches none of the three compared words exactly gets no row.
    Leeren();
    Neue_Zeile(nullptr, std::make_unique<TOMeineDaten>(Zeile1, 0, 2));
    Neue_Zeile(nullptr, std::make_unique<TOMeineDaten>(Zeile2, 0, 2));
    QTreeWidgetItem *fehler = Neue_Zeile(
        nullptr, std::make_unique<TOMeineGruppe>(QStringLiteral("Fehlgeschlagene Prüfungen ") + Fehlgeschlagen, 0, 2));
    for (qsizetype i = 0; i < Status.size() && i < Texte.size(); ++i)
        if (Status.at(i) == QLatin1String("Fehlgeschlagen"))
            Neue_Zeile(fehler, std::make_unique<TOMeineDaten>(Texte.at(i), 0, 0));
    QTreeWidgetItem *erfolg = Neue_Zeile(
        nullptr, std::make_unique<TOMeineGruppe>(QStringLiteral("Erfolgreiche Prüfungen ") + Erfolgreich, 0, 5));
    for (qsizetype i = 0; i < Status.size() && i < Texte.size(); ++i)
        if (Status.at(i) == QLatin1String("Erfolgreich"))
            Neue_Zeile(erfolg, std::make_unique<TOMeineDaten>(Texte.at(i), 0, 1));
    // rules whose statement could not run, each with its fault
    const QString nichtAusfuehrbar = QStringLiteral("Nicht ausführbar");
    // Unlike the two groups above, which appear even when empty, this one is added only if at
    // least one rule could not run. With 2 such rules among 10 statuses its heading ends in
    // "2/10".
    if (const qsizetype anzahl = Status.count(nichtAusfuehrbar)) {
        QTreeWidgetItem *gruppe = Neue_Zeile(
            nullptr, std::make_unique<TOMeineGruppe>(
                         QStringLiteral("Nicht ausführbare Prüfungen %1/%2").arg(anzahl).arg(Status.size()), 0, 2));
        for (qsizetype i = 0; i < Status.size() && i < Texte.size(); ++i)
            if (Status.at(i) == nichtAusfuehrbar)
                Neue_Zeile(gruppe, std::make_unique<TOMeineDaten>(Texte.at(i), 0, 0));
    }
    // Expanding affects only rows that already exist, so it comes after the last one is added.
    vstProtokoll->expandAll();
}

void TForm_Plausi_Protokoll::Zeige_Zeilen(const QStringList &Zeilen)
{
    Leeren();
    Memo1->setPlainText(Zeilen.join(QLatin1Char('\n')));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // the memo in the tree's place, filling the window (its lines wrap: a
    // long note is read whole)
    vstProtokoll->hide();
    // The memo enters the layout only once, so the method can be called repeatedly. The hidden
    // tree stays in the layout but takes no space.
    if (Hauptlayout->indexOf(Memo1) < 0)
        Hauptlayout->insertWidget(0, Memo1, 1);
    Memo1->show();
    SpeedButton1->hide();
    // Takes over the x position of the print button, which was just hidden.
    SpeedButton2->move(4, SpeedButton2->y());
}

void TForm_Plausi_Protokoll::Zeige_Spaltenprotokoll(const QList<TSpaltenprotokoll_Eintrag> &Spalten)
{
    // All rows go through fenster, never through this directly, because the target may be a
    // different window from the one the method was called on.
    TForm_Plausi_Protokoll *fenster = Form_Plausi_Protokoll ? Form_Plausi_Protokoll.data() : this;
    fenster->Leeren();
    auto gruppe = [fenster](const QString &text, int icon) {
        return fenster->Neue_Zeile(nullptr, std::make_unique<TOMeineGruppe>(text, 0, icon));
    };
    // This group gets no children; it serves as a heading line above the three others.
    gruppe(QStringLiteral("Statistik"), 2);
    QTreeWidgetItem *uebertragen = gruppe(QStringLiteral("Erfolgreich übertragene Spalten"), 5);
    QTreeWidgetItem *fehlerhaft = gruppe(QStringLiteral("Fehlerhafte Spalten"), 2);
    QTreeWidgetItem *sonstige = gruppe(QStringLiteral("Sonstige Spalten"), 2);
    // The pair \r\n is tried first so that a Windows line break becomes one space rather than two.
    static const QRegularExpression zeilenumbruch(QStringLiteral("\r\n|\r|\n"));
    for (qsizetype i = 1; i < Spalten.size(); ++i) {
        const TSpaltenprotokoll_Eintrag &s = Spalten.at(i);
        const QString spalte = QStringLiteral("Spalte ") + QString::number(s.Nummer);
        // Statuses 0 and 3 share the group of transferred columns, 3 with a note about the default
        // value. Statuses 1 and 4 show only the column number, without its name.
        switch (s.Status) {
        case 0:
            fenster->Neue_Zeile(uebertragen,
                                std::make_unique<TOMeineDaten>(spalte + QStringLiteral(": ") + s.Name, 0, 1));
            break;
        case 2: {
            QString fehler = s.Fehlertext;
            // Flattening the fault text leaves the break inserted before it as the only one this
            // row adds, so a long message does not stretch the row by its own line breaks.
            fehler.replace(zeilenumbruch, QStringLiteral(" "));
            fenster->Neue_Zeile(fehlerhaft,
                                std::make_unique<TOMeineDaten>(
                                    spalte + QStringLiteral(": ") + s.Name + QStringLiteral("\n ") + fehler, 0, 0));
            fenster->vstProtokoll->viewport()->repaint();
            break;
        }
        case 4:
            fenster->Neue_Zeile(sonstige, std::make_unique<TOMeineDaten>(
                                              spalte + QStringLiteral("   | Spalte doppelt definiert"), 0, 2));
            break;
        case 1:
            fenster->Neue_Zeile(
                sonstige, std::make_unique<TOMeineDaten>(spalte + QStringLiteral("   | Spalte nicht definiert"), 0, 2));
            break;
        case 3:
            fenster->Neue_Zeile(uebertragen,
                                std::make_unique<TOMeineDaten>(spalte + QStringLiteral(": ") + s.Name
                                                                   + QStringLiteral(" | Vorgabewert übertragen"),
                                                               0, 1));
            break;
        // An unknown status adds no row.
        default: break;
        }
    }
    fenster->vstProtokoll->expandAll();
}

void TForm_Plausi_Protokoll::Uebernehme_Plausi_Protokoll(const TPlausiProtokoll &Protokoll)
{
    // The memo receives the full plain text while the tree is built from the separate lists, so
    // the printed and saved protocol comes from Zeilen and not from what the tree shows.
    Memo1->setPlainText(Protokoll.Zeilen.join(QLatin1Char('\n')));
    Dateiname_Teil = Protokoll.Dateiname_Teil;
    Zeige_Pruefprotokoll(Protokoll.Titel, Protokoll.Pruefdatum, Protokoll.Ergebnisse, Protokoll.Pruefungen,
                         Protokoll.Fehlerhaft, Protokoll.Erfolgreich);
}

void TForm_Plausi_Protokoll::Fehler_Zeigen(const std::exception &e)
{
    // qz::Exception carries its text as a QString; for other exceptions what() is read as UTF-8.
    const auto *x = dynamic_cast<const qz::Exception *>(&e);
    qz::MessageDlg(x ? x->message() : QString::fromUtf8(e.what()), qz::MessageType::Error, qz::DialogButton::Ok);
}

// --- printing ------------------------------------------------------------------------------

void TForm_Plausi_Protokoll::Drucker_Zuruecksetzen()
{
    // A fresh printer for each print job starts from the default printer, so choices from an
    // earlier print dialog do not carry over.
    m_drucker = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    m_drucker->setDocName(kDruckTitel);
    m_drucker->setPageOrientation(QPageLayout::Portrait);
}

void TForm_Plausi_Protokoll::SpeedButton1Click()
{
    try {
        Drucker_Zuruecksetzen();
        // An unset dialog function counts as cancelled, and cancelling ends without a message.
        if (!Druckdialog || !Druckdialog(*m_drucker))
            return;
        Drucke_Protokoll(*m_drucker);
    } catch (const std::exception &e) {
        Fehler_Zeigen(e);
    }
}

void TForm_Plausi_Protokoll::Drucke_Protokoll(QPrinter &Drucker)
{
    // Title and orientation are set again because the dialog may have changed them and the method
    // accepts any printer. This happens before begin so that it already applies to the first page.
    Drucker.setDocName(kDruckTitel);
    Drucker.setPageOrientation(QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&Drucker))
        throw qz::Exception(QStringLiteral("Der Drucker konnte nicht geöffnet werden."));
    const QFont ueberschrift = arial(12, true);
    const QFont text = arial(10, false);
    // Resolution, page height and line heights all come from the same printer, which keeps the
    // layout in one unit.
    const TProtokoll_Drucklayout layout(Drucker.logicalDpiX(), Drucker.height(), zeilenhoehe(ueberschrift, &Drucker),
                                        zeilenhoehe(text, &Drucker));
    // drawText expects the baseline, while the layout gives the top of the text; adding the ascent
    // of the font currently set converts one to the other.
    auto schreibe = [&p](int x, int y, const QString &s) { p.drawText(x, y + p.fontMetrics().ascent(), s); };
    const int links = layout.Rand_Links();

    p.setFont(ueberschrift);
    schreibe(links, layout.Ueberschrift_Y(), kDruckTitel);
    p.setFont(text);
    schreibe(links, layout.Datum_Y(),
             QStringLiteral("Datum: ")
                 + qz::text::formatDateTime(QStringLiteral("dd.mm.yyyy - h:nn:ss"), QDateTime::currentDateTime()));
    p.drawLine(links, layout.Linie_Y(), layout.Linie_Ende(), layout.Linie_Y());

    // Splitting an empty memo still yields one empty string, so the page then carries just
    // heading, date and rule.
    const QStringList zeilen = Memo1->toPlainText().split(QLatin1Char('\n'));
    const QList<TProtokoll_Drucklayout::Position> positionen = layout.Zeilen(static_cast<int>(zeilen.size()));
    int seite = 0;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Page numbers in the positions rise by at most one from line to line, so a single newPage
        // per change keeps printer and layout in step.
        if (positionen.at(i).Seite != seite) {
            Drucker.newPage();
            seite = positionen.at(i).Seite;
        }
        schreibe(links, positionen.at(i).Y, zeilen.at(i));
    }
    p.end();
}

// --- saving --------------------------------------------------------------------------------

void TForm_Plausi_Protokoll::SpeedButton2Click()
{
    try {
        TModulspezifische_Einstellungen *einstellungen = qz::MainWindowLink::current().Modulspezifische_Einstellungen();
        // Declared outside the if so that the fallback settings object lives until the path has
        // been read through the raw pointer.
        std::unique_ptr<TModulspezifische_Einstellungen> gespeichert;
        if (!einstellungen) {
            gespeichert = std::make_unique<TModulspezifische_Einstellungen>();
            gespeichert->QZ_ModulName = QStringLiteral("Quendra");
            gespeichert->Definiere_ModulRegKey();
            einstellungen = gespeichert.get();
        }
        // With Dateiname_Teil "A1" the proposed name is "Quendra-Prüfprotokoll A1.txt" in the
        // configured folder.
        const QString vorschlag =
            QDir(einstellungen->GetPfad_Pruefprotokolle())
                .filePath(QStringLiteral("Quendra-Prüfprotokoll ") + Dateiname_Teil + QStringLiteral(".txt"));
        const QString datei = Speicherdialog ? Speicherdialog(vorschlag) : QString();
        if (datei.isEmpty())
            return;
        QFile f(datei);
        // Truncate replaces the content of an existing file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw qz::Exception(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(datei));
        // the text file is written in code page 1252
        QByteArray bytes;
        for (const QString &zeile : Memo1->toPlainText().split(QLatin1Char('\n'))) {
            for (const QChar c : zeile) {
                // A negative result means the character has no byte in the code page; a question
                // mark is written in its place, so each QChar gives exactly one byte.
                const int b = qz::win1252Byte(c);
                bytes.append(b < 0 ? '?' : static_cast<char>(b));
            }
            // Every line gets its line end, the last one too: "a" and "b" become 6 bytes, and an
            // empty memo gives a file of 2 bytes.
            bytes.append("\r\n");
        }
        // write returns -1 on failure or possibly a smaller count, and both are reported as an
        // error.
        if (f.write(bytes) != bytes.size())
            throw qz::Exception(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(datei));
    } catch (const std::exception &e) {
        Fehler_Zeigen(e);
    }
}
