/*
 * Shows and edits lookup tables, one group of a source file at a time, and hands a picked number
 * to the opener. The choice runs from table kind to source to group; each step fills the next
 * list, and Zeige_Inhalt() puts the group into the grid. Saving goes the other way: Inhalt() reads
 * the grid back and Gruppe_Speichern() writes it. Bearbeiten, Geaendert, m_laden and m_kreuzOffen
 * decide what clicks, keys and menus do. The picked number travels in Gewaehlter_Wert, which must
 * be set before done().
 */
#include "lookup/ui/tnachschlagetabellenf.h"

#include "core/dialogs.h"
#include "core/qz_allgemein.h"
#include "core/ui/settingsappearance.h"
#include "lookup/inidatei.h"
#include "lookup/nachschlagetabellen.h"
#include "lookup/ui/tquelle_neuf.h"
#include "platform/registry/registry.h"
#include "widgets/controls/ui/tqz_colorstringgrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QString kAnzeige = QStringLiteral("  (Anzeigemodus)");
const QString kBearbeiten = QStringLiteral("  (Bearbeitenmodus)");
const QString kGeaendert = QStringLiteral("  ( * Bearbeitenmodus)");

// The grid commands: action name, menu text, operation.
using Z = TRasterachse;
struct Rasterbefehl {
    // Also the key under which Menue_Aufbauen() files the action and Bearbeitungsaktionen_Setzen()
    // finds it again, so the names have to be unique across the command tables.
    const char *name;
    const char *text;
    // A plain function pointer is enough, because the lambdas in the table capture nothing.
    void (*operation)(TNachschlagetabellenF &);
};
// A new line here is enough for a new command: the menu entry, the enabling by mode and the error
// display come from loops over this table.
const Rasterbefehl kRasterbefehle[] = {
    {"ZeileEinfuegen", "&Zeile einfügen", [](TNachschlagetabellenF &e) { e.Einfuegen(Z::Zeile, false); }},
    {"ZeileAnfuegen", "Zeile &anfügen", [](TNachschlagetabellenF &e) { e.Einfuegen(Z::Zeile, true); }},
    {"ZeileLoeschen", "Zeile &löschen", [](TNachschlagetabellenF &e) { e.Loeschen(Z::Zeile); }},
    {"SpalteEinfuegen", "&Spalte einfügen", [](TNachschlagetabellenF &e) { e.Einfuegen(Z::Spalte, false); }},
    {"SpalteAnfuegen", "Spalte a&nfügen", [](TNachschlagetabellenF &e) { e.Einfuegen(Z::Spalte, true); }},
    {"SpalteLoeschen", "Spalte lö&schen", [](TNachschlagetabellenF &e) { e.Loeschen(Z::Spalte); }},
    {"BeschriftungszeileEinfuegen", "Beschriftungszeile einfügen",
     [](TNachschlagetabellenF &e) { e.Beschriftung_Einfuegen(Z::Zeile); }},
    {"BeschriftungszeileLoeschen", "Beschriftungszeile  löschen",
     [](TNachschlagetabellenF &e) { e.Beschriftung_Loeschen(Z::Zeile); }},
    {"BeschriftungsspalteEinfuegen", "Beschriftungsspalte einfügen ",
     [](TNachschlagetabellenF &e) { e.Beschriftung_Einfuegen(Z::Spalte); }},
    {"BeschriftungsspalteLoeschen", "Beschriftungsspalte löschen ",
     [](TNachschlagetabellenF &e) { e.Beschriftung_Loeschen(Z::Spalte); }},
    {"OptimaleSpaltenbreite", "&Optimale Spaltenbreite", [](TNachschlagetabellenF &e) { e.Optimale_Spaltenbreite(); }},
    {"Spaltenbreite", "Spalten&breite ...", [](TNachschlagetabellenF &e) { e.Eingabe_Spaltenbreite(); }},
};

// The source and group commands: menu, action name, text, operation.
struct Dateibefehl {
    const char *menue;
    const char *name;
    const char *text;
    void (TNachschlagetabellenF::*operation)();
};
// Entries with the same menu text end up in one menu. The order here gives the order of the menus
// and of the entries in them.
const Dateibefehl kDateibefehle[] = {
    {"&Quelle", "Q_Neu", "&Neu", &TNachschlagetabellenF::Q_NeuClick},
    {"&Quelle", "Q_Umbenennen", "&Umbenennen", &TNachschlagetabellenF::Q_UmbenennenClick},
    {"&Quelle", "Q_Loeschen", "&Löschen", &TNachschlagetabellenF::Q_LoeschenClick},
    {"&Gruppe", "G_Neu", "&Neu", &TNachschlagetabellenF::G_NeuClick},
    {"&Gruppe", "G_Umbenennen", "&Umbenennen", &TNachschlagetabellenF::G_UmbenennenClick},
    {"&Gruppe", "G_Loeschen", "&Löschen", &TNachschlagetabellenF::G_LoeschenClick},
};

// The edits of the cross interpolation: name, grid position (row, column)
// and the colour they take (0 column keys, 1 row keys, 2 table values,
// 3 results).
struct Kreuzfeld {
    const char *name;
    int zeile, spalte, farbe;
    // Pointer to the matching text member, which lets Kreuz_Berechnen() copy the texts in and out
    // with one loop.
    QString TKreuzinterpolation::*wert;
};
// The positions mirror a piece of a lookup table. T11 at row 1, column 1 lies below S1 and beside
// Z1; Tii at row 2, column 2 lies below Si and beside Zi.
const Kreuzfeld kKreuzfelder[] = {
    {"S1", 0, 1, 0, &TKreuzinterpolation::S1},   {"Si", 0, 2, 0, &TKreuzinterpolation::Si},
    {"S2", 0, 3, 0, &TKreuzinterpolation::S2},   {"Z1", 1, 0, 1, &TKreuzinterpolation::Z1},
    {"Zi", 2, 0, 1, &TKreuzinterpolation::Zi},   {"Z2", 3, 0, 1, &TKreuzinterpolation::Z2},
    {"T11", 1, 1, 2, &TKreuzinterpolation::T11}, {"T12", 1, 3, 2, &TKreuzinterpolation::T12},
    {"T21", 3, 1, 2, &TKreuzinterpolation::T21}, {"T22", 3, 3, 2, &TKreuzinterpolation::T22},
    {"T1i", 1, 2, 3, &TKreuzinterpolation::T1i}, {"T2i", 3, 2, 3, &TKreuzinterpolation::T2i},
    {"Ti1", 2, 1, 3, &TKreuzinterpolation::Ti1}, {"Ti2", 2, 3, 3, &TKreuzinterpolation::Ti2},
    {"Tii", 2, 2, 3, &TKreuzinterpolation::Tii},
};

// The two pointers over numbers that can be taken: one click (into the
// cross interpolation) and a double-click (picked for the opener).
constexpr Qt::CursorShape kKlick = Qt::PointingHandCursor;
constexpr Qt::CursorShape kDoppelklick = Qt::CrossCursor;

// The colour class doubles as the role of the field. Class 3 marks a result: read-only, not a
// target for clicked cells, and taken by a double-click.
bool ist_ergebnis(const Kreuzfeld &f)
{
    return f.farbe == 3;
}

// View colours: registry value, default above 256 colours.
struct Ansichtsfarbe {
    const char *name;
    qint32 vorgabe;
};
const Ansichtsfarbe kFarben[] = {
    {"HG_Tabelle_Hintergrund", 0xCDCDCD},
    {"HG_Tabelle_Titelzeile", 0xFFD5AA},
    {"VG_Tabelle_Titelzeile", 0},
    {"HG_Tabelle_Spaltenbeschriftung2", 0xFFD5AA},
    {"HG_Tabelle_Zeilenbeschriftung", 0x9182F7},
    {"HG_Tabelle_Aktuelle_Zelle", 0xF4C1CF},
    {"HG_Tabelle_Gerade_Zeilen", 0xDFFFFF},
    {"HG_Tabelle_Ungerade_Zeilen", 0xDEFFBD},
};
// Indexes into the colours read by Farben_Lesen(), so the order must match kFarben. Gerade is 6,
// and entry 6 there is the colour of the even rows.
enum { Hintergrund, Titel, Titelschrift, Spaltenbeschriftung, Zeilenbeschriftung, AktuelleZelle, Gerade, Ungerade };

} // namespace

std::function<bool()> TNachschlagetabellenF::Aenderungsrecht;

TNachschlagetabellenF::TNachschlagetabellenF(QWidget *owner)
    : TForm_Std(owner)
{
    setObjectName(QStringLiteral("NachschlagetabellenF"));
    setWindowTitle(QStringLiteral("Nachschlagetabellen"));
    // Without an installed check there is no right to change anything. The answer is fetched once,
    // when the window is built.
    Recht_Aendern = Aenderungsrecht && Aenderungsrecht();
    // The text is preset and result in one. It is overwritten on OK only, so after a cancel the
    // caller still has its old value.
    Eingabe = [this](const QString &caption, const QString &prompt, QString &text) {
        bool ok = false;
        const QString t = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, text, &ok);
        if (ok)
            text = t;
        return ok;
    };
    Dialog_Zeigen = [](QDialog &d) { return d.exec(); };

    auto *haupt = new QVBoxLayout(this);
    MainMenu = new QMenuBar(this);
    haupt->setMenuBar(MainMenu);
    Menue_Aufbauen();

    auto *listen = new QHBoxLayout;
    ComboBox_Quelle = new QComboBox(this);
    ComboBox_Quelle->setObjectName(QStringLiteral("ComboBox_Quelle"));
    ComboBox_Gruppe = new QComboBox(this);
    ComboBox_Gruppe->setObjectName(QStringLiteral("ComboBox_Gruppe"));
    listen->addWidget(new QLabel(QStringLiteral("Quelle"), this));
    listen->addWidget(ComboBox_Quelle, 1);
    listen->addWidget(new QLabel(QStringLiteral("Gruppe"), this));
    listen->addWidget(ComboBox_Gruppe, 1);
    haupt->addLayout(listen);
    // textActivated is raised by a choice of the user and not when code sets the index, so
    // rebuilding the lists does not load a group by itself.
    connect(ComboBox_Quelle, &QComboBox::textActivated, this,
            [this](const QString &q) { Fehler_Anzeigen([&] { Quelle_Gewaehlt(q); }); });
    connect(ComboBox_Gruppe, &QComboBox::textActivated, this,
            [this](const QString &g) { Fehler_Anzeigen([&] { Gruppe_Gewaehlt(g); }); });

    auto *titel = new QHBoxLayout;
    Panel_Beschriftung = new QLabel(this);
    Panel_Titel = new QPushButton(this);
    Panel_Titel->setObjectName(QStringLiteral("Panel_Titel"));
    // The title is a flat button that looks like a label, with a hidden edit beside it.
    // Titel_Bearbeiten() and Titel_Uebernehmen() swap the two.
    Panel_Titel->setFlat(true);
    Edit_Titel = new QLineEdit(this);
    Edit_Titel->setObjectName(QStringLiteral("Edit_Titel"));
    Edit_Titel->hide();
    titel->addWidget(Panel_Beschriftung);
    titel->addWidget(Panel_Titel, 1);
    titel->addWidget(Edit_Titel, 1);
    haupt->addLayout(titel);
    connect(Panel_Titel, &QPushButton::clicked, this, &TNachschlagetabellenF::Titel_Bearbeiten);
    connect(Edit_Titel, &QLineEdit::editingFinished, this, &TNachschlagetabellenF::Titel_Uebernehmen);

    StringGrid = new TQZ_ColorStringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The labels of a table are ordinary cells of its first rows and columns, so the headers of
    // the widget are not needed.
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    haupt->addWidget(StringGrid, 1);
    // The signal delivers row before column, while the methods of this class take column before
    // row.
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this,
            [this](int zeile, int spalte) { Fehler_Anzeigen([&] { Zelle_Doppelklick(spalte, zeile); }); });
    connect(StringGrid, &QTableWidget::cellClicked, this,
            [this](int zeile, int spalte) { Zelle_Klick(spalte, zeile); });
    // The signal also comes while Zeige_Inhalt() fills the grid; m_laden keeps that from counting
    // as an edit.
    connect(StringGrid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *) {
        if (!m_laden && Bearbeiten) {
            Aenderung();
            Optimale_Spaltenbreite();
        }
    });
    connect(StringGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!Bearbeiten)
            return;
        // The commands work on the current cell, so a right click first moves it under the
        // pointer. After that the label commands are enabled for the new position.
        const QModelIndex i = StringGrid->indexAt(p);
        if (i.isValid())
            StringGrid->setCurrentCell(i.row(), i.column());
        Bearbeitungsaktionen_Setzen();
        Menu_Tabelle->exec(StringGrid->viewport()->mapToGlobal(p));
    });
    StringGrid->installEventFilter(this);
    // Without tracking, move events would come only with a button pressed, and the pointer shape
    // could not follow the cells.
    StringGrid->viewport()->setMouseTracking(true);
    // Keys are filtered at the grid, mouse moves at its viewport; eventFilter() tells the two
    // apart.
    StringGrid->viewport()->installEventFilter(this);

    GroupBox_Kreuz = new QGroupBox(QStringLiteral(" Kreuz-Interpolation "), this);
    GroupBox_Kreuz->setObjectName(QStringLiteral("GroupBox_Kreuz"));
    // setLayout() takes the layout over from the carrier widget and moves its edits and buttons
    // into the group box.
    GroupBox_Kreuz->setLayout(Kreuzpanel_Aufbauen()->layout());
    GroupBox_Kreuz->hide();
    haupt->addWidget(GroupBox_Kreuz);

    Memo_Erlaeuterungen = new QPlainTextEdit(this);
    Memo_Erlaeuterungen->setObjectName(QStringLiteral("Memo_Erlaeuterungen"));
    Memo_Erlaeuterungen->setReadOnly(true);
    Memo_Erlaeuterungen->setMaximumHeight(100);
    Memo_Erlaeuterungen->installEventFilter(this);
    connect(Memo_Erlaeuterungen, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_laden && Bearbeiten)
            Aenderung();
    });
    haupt->addWidget(Memo_Erlaeuterungen);

    auto *knoepfe = new QHBoxLayout;
    auto knopf = [&](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        // In a dialog an auto-default button is pressed by Enter, but here Enter moves through the
        // grid.
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
        return b;
    };
    Button_Kreuz = knopf("Button_Kreuz", "Kreuz-&Interpolation");
    Button_Erlaeuterungen = knopf("Button_Erlaeuterungen", "&Erläuterungen ausblenden");
    knoepfe->addStretch(1);
    Button_Speichern = knopf("Button_Speichern", "&Speichern");
    Button_Schliessen = knopf("Button_Schliessen", "&Schließen");
    Button_Hilfe = knopf("Button_Hilfe", "&Hilfe");
    Button_Hilfe->setProperty("HelpContext", 601000);
    Button_Speichern->hide();
    haupt->addLayout(knoepfe);
    connect(Button_Kreuz, &QPushButton::clicked, this, &TNachschlagetabellenF::Kreuz_Oeffnen);
    connect(Button_Erlaeuterungen, &QPushButton::clicked, this, &TNachschlagetabellenF::Erlaeuterungen_Umschalten);
    // Saving also ends the edit mode; there is no saving while going on with the edit.
    connect(Button_Speichern, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([&] { Modus_Bearbeiten_ausschalten(true); }); });
    // The same button serves two purposes. In edit mode it reads "Abbrechen", and reject() then
    // leaves the edit mode without closing the window.
    connect(Button_Schliessen, &QPushButton::clicked, this, &TNachschlagetabellenF::reject);
    connect(Button_Hilfe, &QPushButton::clicked, this, [this] { Starte_Hilfe(Button_Hilfe); });

    // Needs the grid, the title button and the edits of the cross interpolation, so it runs after
    // they have been created.
    Farben_Lesen();
    setProperty("HelpContext", 90010);
}

TNachschlagetabellenF::~TNachschlagetabellenF() = default;

// Gives null for a name that was not registered by Menue_Aufbauen().
QAction *TNachschlagetabellenF::Aktion(const QString &name) const
{
    const auto it = m_aktionen.find(name);
    return it == m_aktionen.end() ? nullptr : it->second;
}

void TNachschlagetabellenF::Menue_Aufbauen()
{
    auto neue_aktion = [this](QMenu *menue, const QString &name, const QString &text) {
        QAction *a = menue->addAction(text);
        a->setObjectName(name);
        m_aktionen[name] = a;
        return a;
    };
    QMenu *modus = MainMenu->addMenu(QStringLiteral("&Modus"));
    modus->setObjectName(QStringLiteral("Menu_Modus"));
    Modus_Anzeigen = neue_aktion(modus, QStringLiteral("Modus_Anzeigen"), QStringLiteral("&anzeigen"));
    Modus_Bearbeiten = neue_aktion(modus, QStringLiteral("Modus_Bearbeiten"), QStringLiteral("&bearbeiten"));
    for (QAction *a : {Modus_Anzeigen, Modus_Bearbeiten}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] {
            Fehler_Anzeigen([&] {
                // Both mode actions share this handler. The mode changes only when the clicked
                // action stands for the other one.
                if ((a == Modus_Bearbeiten) != Bearbeiten)
                    ModusWechseln();
                // The click has already toggled the check mark, but the switch can be refused or
                // cancelled. Both marks are therefore set from the mode that really applies.
                Modus_Anzeigen->setChecked(!Bearbeiten);
                Modus_Bearbeiten->setChecked(Bearbeiten);
            });
        });
    }
    Modus_Anzeigen->setChecked(true);
    std::map<QString, QMenu *> menues;
    for (const Dateibefehl &b : kDateibefehle) {
        // A reference into the map: null at the first entry of a menu, then filled with the new
        // menu and reused by the following entries.
        QMenu *&m = menues[QString::fromUtf8(b.menue)];
        if (!m)
            m = MainMenu->addMenu(QString::fromUtf8(b.menue));
        const auto op = b.operation;
        connect(neue_aktion(m, QString::fromLatin1(b.name), QString::fromUtf8(b.text)), &QAction::triggered, this,
                [this, op] { Fehler_Anzeigen([&] { (this->*op)(); }); });
    }
    Menu_Tabelle = MainMenu->addMenu(QStringLiteral("&Tabelle bearbeiten"));
    for (const Rasterbefehl &b : kRasterbefehle) {
        const auto op = b.operation;
        connect(neue_aktion(Menu_Tabelle, QString::fromLatin1(b.name), QString::fromUtf8(b.text)), &QAction::triggered,
                this, [this, op] {
                    if (Bearbeiten)
                        Fehler_Anzeigen([&] { op(*this); });
                });
    }
    QMenu *extras = MainMenu->addMenu(QStringLiteral("&Extras"));
    connect(neue_aktion(extras, QStringLiteral("Taschenrechner"), QStringLiteral("Taschenrechner")),
            &QAction::triggered, this, [] {
                // The second program is tried when the first does not start; the message appears
                // only after both have failed.
                if (!Starte_Programm(QStringLiteral("gnome-calculator"), {}, false, false)
                    && !Starte_Programm(QStringLiteral("kcalc"), {}, false, false))
                    qz::MessageDlg(QStringLiteral("Der Taschenrechner wurde nicht gefunden!"),
                                   qz::MessageType::Information, qz::DialogButton::Ok);
            });
    QMenu *hilfe = MainMenu->addMenu(QStringLiteral("&Hilfe"));
    connect(neue_aktion(hilfe, QStringLiteral("Bedienhinweise"), QStringLiteral("&Bedienhinweise")),
            &QAction::triggered, this,
            [] { TForm_Std::Hilfedatei_Oeffnen(QStringLiteral("Quendra_Bedienhinweise.chm"), 0); });
}

QWidget *TNachschlagetabellenF::Kreuzpanel_Aufbauen()
{
    auto *traeger = new QWidget(this);
    auto *raster = new QGridLayout(traeger);
    // Builds the edits from the table. Object name, key in Kreuzfelder, placeholder and position
    // come from the same entry.
    for (const Kreuzfeld &f : kKreuzfelder) {
        auto *edit = new QLineEdit(traeger);
        const QString name = QString::fromLatin1(f.name);
        edit->setObjectName(QStringLiteral("Edit_") + name);
        edit->setPlaceholderText(name);
        // Setze_Kreuzziel() relies on this flag as well to leave the results out.
        edit->setReadOnly(ist_ergebnis(f));
        edit->installEventFilter(this);
        raster->addWidget(edit, f.zeile, f.spalte);
        Kreuzfelder[name] = edit;
        if (!ist_ergebnis(f))
            connect(edit, &QLineEdit::editingFinished, this, [this, name] {
                // The signal also comes when the focus leaves the edit. On the way to a button
                // that clears or closes, a wrong entry is about to be dropped, so no message is
                // shown. The button pointers are read when the signal arrives, by which time they
                // are set.
                const QWidget *ziel = QApplication::focusWidget();
                if (ziel != Button_Kreuz_Loeschen && ziel != Button_Kreuz_Schliessen && ziel != Button_Schliessen)
                    Kreuzfeld_Pruefen(name);
            });
    }
    auto *seite = new QVBoxLayout;
    SpinEdit_Nachkommastellen = new QSpinBox(traeger);
    SpinEdit_Nachkommastellen->setObjectName(QStringLiteral("SpinEdit_Nachkommastellen"));
    SpinEdit_Nachkommastellen->setRange(0, 6);
    SpinEdit_Nachkommastellen->setValue(2);
    // Connected after the start value is set, so building the panel does not start a calculation.
    connect(SpinEdit_Nachkommastellen, &QSpinBox::valueChanged, this, &TNachschlagetabellenF::Kreuz_Berechnen);
    Button_Kreuz_Schliessen = new QPushButton(QStringLiteral("Kreuztabelle schließen"), traeger);
    Button_Kreuz_Loeschen = new QPushButton(QStringLiteral("Kreuztabelle löschen"), traeger);
    connect(Button_Kreuz_Schliessen, &QPushButton::clicked, this, &TNachschlagetabellenF::Kreuz_Schliessen);
    connect(Button_Kreuz_Loeschen, &QPushButton::clicked, this, &TNachschlagetabellenF::Kreuz_Leeren);
    seite->addWidget(new QLabel(QStringLiteral("Nachkommastellen"), traeger));
    seite->addWidget(SpinEdit_Nachkommastellen);
    seite->addWidget(Button_Kreuz_Loeschen);
    seite->addWidget(Button_Kreuz_Schliessen);
    // The side column stands to the right of the four columns of edits and spans their four rows.
    raster->addLayout(seite, 0, 4, 4, 1);
    return traeger;
}

void TNachschlagetabellenF::Farben_Lesen()
{
    const qz::Registry reg;
    const QString schluessel = QStringLiteral("Software\\QZSoftware\\Standardeinstellungen\\Ansicht");
    QColor f[std::size(kFarben)];
    // A value missing in the registry falls back to the default of its table entry.
    for (size_t i = 0; i < std::size(kFarben); ++i)
        f[i] = qz::toQColor(reg.readInteger(schluessel, QString::fromLatin1(kFarben[i].name), kFarben[i].vorgabe));
    StringGrid->SetFixedRowColor(f[Spaltenbeschriftung]);
    StringGrid->SetFixedColColor(f[Zeilenbeschriftung]);
    StringGrid->SetEvenRowColor(f[Gerade]);
    StringGrid->SetOddRowColor(f[Ungerade]);
    StringGrid->SetFixedColor(Qt::lightGray);
    QPalette p = StringGrid->palette();
    p.setColor(QPalette::Base, f[Hintergrund]);
    p.setColor(QPalette::Highlight, f[AktuelleZelle]);
    StringGrid->setPalette(p);
    Panel_Titel->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2").arg(f[Titel].name(), f[Titelschrift].name()));
    for (const Kreuzfeld &k : kKreuzfelder) {
        // The edits take the colours of the grid parts their numbers come from: column labels, row
        // labels, table cells, and the background for results.
        const QColor c = k.farbe == 0   ? f[Spaltenbeschriftung]
                         : k.farbe == 1 ? f[Zeilenbeschriftung]
                         : k.farbe == 2 ? f[Gerade]
                                        : f[Hintergrund];
        // The style must consist of one block with one closing brace, because Setze_Kreuzziel()
        // cuts it at the first brace.
        Kreuzfelder[QString::fromLatin1(k.name)]->setStyleSheet(
            QStringLiteral("QLineEdit { background-color: %1 }").arg(c.name()));
    }
}

void TNachschlagetabellenF::showEvent(QShowEvent *e)
{
    // spread over the screen it opens on, its frame included
    if (const QScreen *s = screen(); s && !e->spontaneous()) {
        // setGeometry() places the area inside the frame, so the frame is taken off the available
        // space first. Spontaneous show events, such as a restore by the window system, leave the
        // geometry alone.
        const QMargins rahmen = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        setGeometry(s->availableGeometry().marginsRemoved(rahmen));
    }
    TForm_Std::showEvent(e);
    // The loading waits for the first showing, so the opener can still set folder, table kind,
    // source and group after construction.
    if (!m_aktiviert)
        Fehler_Anzeigen([this] { Aktivieren(); });
}

void TNachschlagetabellenF::Aktivieren()
{
    // Set before the work, so neither a further show event nor an error in here starts the loading
    // again.
    m_aktiviert = true;
    setProperty("HelpContext", 90010);
    // Without a folder from the opener the tables are looked for beside the program.
    if (Ordner.isEmpty())
        Ordner = QCoreApplication::applicationDirPath();
    Ergaenze_Backslash(Ordner);
    Bearbeiten = false;
    Caption_Setzen();
    Panel_Titel->setText(QString());
    Bearbeitungsaktionen_Setzen();
    if (!Tabellenart.isEmpty()) {
        Wechsel_Tabellenart();
    } else {
        QApplication::beep();
        qz::MessageDlg(QStringLiteral("Es ist keine Tabellenart eingestellt. \r\rBitte wählen Sie eine aus dem Menü "
                                      "Tabellenart."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    }
    StringGrid->setFocus();
}

void TNachschlagetabellenF::Caption_Setzen()
{
    // For the table kind "Dichte" the title is "Dichte  (Anzeigemodus)", then "Dichte
    // (Bearbeitenmodus)", and with the star after the first change.
    setWindowTitle(Tabellenart + (!Bearbeiten ? kAnzeige : Geaendert ? kGeaendert : kBearbeiten));
}

// The one place where an edit is marked as unsaved. Geaendert then makes
// Modus_Bearbeiten_ausschalten() ask before the edit mode is left.
void TNachschlagetabellenF::Aenderung()
{
    Geaendert = true;
    Button_Speichern->setEnabled(true);
    Caption_Setzen();
}

// Brings the menus in line with right, mode and current cell. It has to be called after a change
// of one of them, since the actions do not follow on their own.
void TNachschlagetabellenF::Bearbeitungsaktionen_Setzen()
{
    for (const Rasterbefehl &b : kRasterbefehle)
        Aktion(QString::fromLatin1(b.name))->setEnabled(Bearbeiten);
    Menu_Tabelle->menuAction()->setVisible(Recht_Aendern);
    // The source and group commands depend on the right alone and can be used in both modes.
    for (const Dateibefehl &b : kDateibefehle)
        Aktion(QString::fromLatin1(b.name))->setEnabled(Recht_Aendern);
    // The mode is locked while the cross interpolation is open, because clicks in the grid then
    // fill its fields.
    Modus_Anzeigen->setEnabled(Recht_Aendern && !m_kreuzOffen);
    Modus_Bearbeiten->setEnabled(Recht_Aendern && !m_kreuzOffen);
    if (!Bearbeiten)
        return;
    // the label commands by the current cell
    const int zeile = StringGrid->currentRow();
    const int spalte = StringGrid->currentColumn();
    // Inserting is allowed before a label row and right below the last one, deleting only on a
    // label row. With two label rows, rows 0 to 2 allow inserting and rows 0 and 1 deleting.
    // Columns follow the same rule.
    Aktion(QStringLiteral("BeschriftungszeileEinfuegen"))->setEnabled(zeile <= Beschriftungszeilen);
    Aktion(QStringLiteral("BeschriftungszeileLoeschen"))->setEnabled(zeile >= 0 && zeile <= Beschriftungszeilen - 1);
    Aktion(QStringLiteral("BeschriftungsspalteEinfuegen"))->setEnabled(spalte <= Beschriftungsspalten);
    Aktion(QStringLiteral("BeschriftungsspalteLoeschen"))
        ->setEnabled(spalte >= 0 && spalte <= Beschriftungsspalten - 1);
}

void TNachschlagetabellenF::Liste_Quellen_Aufbauen()
{
    Quellenliste = Liste_alle_Quellen(Ordner, Tabellenart);
    QStringList namen;
    for (const TQuelleneintrag &q : Quellenliste)
        namen << q.Quelle;
    // Only the names are sorted, not Quellenliste. An index of the combo box therefore does not
    // fit Quellenliste, and the file of a source is looked up by name.
    namen.sort(Qt::CaseInsensitive);
    const QSignalBlocker b(ComboBox_Quelle);
    ComboBox_Quelle->clear();
    ComboBox_Quelle->addItems(namen);
}

// Finds the file of the current source, fills the list of its groups and chooses the group. Sets
// Datei and Gruppe but does not load the table; the caller does that with Gruppe_einlesen().
void TNachschlagetabellenF::Liste_Gruppen_Aufbauen(const QString &vorzug)
{
    // Emptied first, so that a source that is not found does not keep the file of the previous
    // one.
    Datei.clear();
    for (const TQuelleneintrag &q : Quellenliste)
        if (q.Quelle == Quelle) {
            Datei = Pfad_im_Ordner(Ordner, q.Datei);
            break;
        }
    QStringList gruppen = Datei.isEmpty() ? QStringList() : Gruppen_der_Datei(Datei);
    gruppen.sort(Qt::CaseInsensitive);
    const QSignalBlocker b(ComboBox_Gruppe);
    ComboBox_Gruppe->clear();
    ComboBox_Gruppe->addItems(gruppen);
    QString merkerQuelle, merkerGruppe;
    Lese_Merker(Ordner, Tabellenart, merkerQuelle, merkerGruppe);
    // The wish of the caller comes first, then the remembered group, then the first of the sorted
    // list. With groups A and B, B remembered and no wish, the choice is B. An empty list gives an
    // empty name.
    if (gruppen.contains(vorzug))
        Gruppe = vorzug;
    else if (gruppen.contains(merkerGruppe))
        Gruppe = merkerGruppe;
    else
        Gruppe = gruppen.value(0);
    // With no group the index is -1, which leaves the box without a selection.
    ComboBox_Gruppe->setCurrentIndex(gruppen.indexOf(Gruppe));
}

// Rebuilds everything below the table kind: sources, groups and grid. Also used after a deletion,
// with Quelle and Gruppe cleared so that nothing deleted is asked for again.
void TNachschlagetabellenF::Wechsel_Tabellenart()
{
    // What the opener or the last choice left in Quelle and Gruppe serves as the wish for the new
    // lists.
    const QString vorzugQuelle = Quelle;
    const QString vorzugGruppe = Gruppe;
    Standard = false;
    Zeige_Inhalt(TNachschlagegruppe());
    Bearbeiten = false;
    Caption_Setzen();
    Liste_Quellen_Aufbauen();
    QString merkerQuelle, merkerGruppe;
    Lese_Merker(Ordner, Tabellenart, merkerQuelle, merkerGruppe);
    QStringList namen;
    for (int i = 0; i < ComboBox_Quelle->count(); ++i)
        namen << ComboBox_Quelle->itemText(i);
    // The same order of choice as for the groups: wish, remembered source, first entry. Without
    // sources it is empty.
    Quelle = namen.contains(vorzugQuelle) ? vorzugQuelle : namen.contains(merkerQuelle) ? merkerQuelle : namen.value(0);
    ComboBox_Quelle->setCurrentIndex(namen.indexOf(Quelle));
    if (!namen.isEmpty()) {
        ComboBox_Quelle->setEnabled(true);
        Liste_Gruppen_Aufbauen(vorzugGruppe);
        if (ComboBox_Gruppe->count() > 0) {
            ComboBox_Gruppe->setEnabled(true);
            Gruppe_einlesen();
        } else {
            ComboBox_Gruppe->setEnabled(false);
            // A source without groups cannot show anything, so a user with the right to change is
            // led straight to creating one. The branch below does the same for a missing source.
            if (Recht_Aendern)
                G_NeuClick();
        }
    } else {
        Gruppe.clear();
        ComboBox_Quelle->setEnabled(false);
        ComboBox_Gruppe->setEnabled(false);
        if (Recht_Aendern)
            Q_NeuClick();
    }
    Bearbeitungsaktionen_Setzen();
}

void TNachschlagetabellenF::Quelle_Gewaehlt(const QString &quelle)
{
    Quelle = quelle;
    // The group of the previous source is not carried over; the remembered or the first group of
    // the new one is taken.
    Liste_Gruppen_Aufbauen(QString());
    if (ComboBox_Gruppe->count() == 0)
        Zeige_Inhalt(TNachschlagegruppe());
    else
        Gruppe_einlesen();
}

void TNachschlagetabellenF::Gruppe_Gewaehlt(const QString &gruppe)
{
    Gruppe = gruppe;
    Gruppe_einlesen();
}

// Loads the current group into the grid. The free function it calls differs from it only in the
// capital E: that one reads the file, this one shows the result.
void TNachschlagetabellenF::Gruppe_einlesen()
{
    // Emptied before reading, so if the read fails, the values of the previous group do not stay
    // under the new name.
    Zeige_Inhalt(TNachschlagegruppe());
    if (Datei.isEmpty())
        return;
    // A local value, so Standard changes only after the read has succeeded.
    bool standard = false;
    const TNachschlagegruppe g = Gruppe_Einlesen(Datei, Gruppe, &standard);
    Standard = standard;
    Zeige_Inhalt(g);
}

// Replaces grid, title and remarks by the given group; an empty group clears the display. Inhalt()
// is the way back.
void TNachschlagetabellenF::Zeige_Inhalt(const TNachschlagegruppe &g)
{
    // Keeps the change handlers of grid and remarks quiet while code fills them.
    m_laden = true;
    StringGrid->clearContents();
    StringGrid->SetColCount(g.Spalten());
    StringGrid->SetRowCount(g.Zeilen());
    Beschriftungsspalten = g.FixedSpalten;
    Beschriftungszeilen = g.FixedZeilen;
    // In edit mode no row or column is fixed, so the labels lie in the normal area of the grid.
    // The real counts stay in the two members, from which they are set again when the mode ends.
    StringGrid->SetFixedCols(Bearbeiten ? 0 : g.FixedSpalten);
    StringGrid->SetFixedRows(Bearbeiten ? 0 : g.FixedZeilen);
    for (int r = 0; r < g.Zeilen(); ++r)
        for (int s = 0; s < g.Spalten(); ++s)
            StringGrid->SetCells(s, r, g.Zelle(s, r));
    Panel_Titel->setText(g.Titelzeile);
    Memo_Erlaeuterungen->setPlainText(g.Erlaeuterungen.join(QLatin1Char('\n')));
    m_laden = false;
    Optimale_Spaltenbreite();
}

QString TNachschlagetabellenF::Zelle(int spalte, int zeile) const
{
    return StringGrid->Cells(spalte, zeile);
}

// Builds a group from what is on the screen, unsaved edits included. Grid commands, saving and
// renaming a group all work on this copy.
TNachschlagegruppe TNachschlagetabellenF::Inhalt() const
{
    TNachschlagegruppe g;
    g.Titelzeile = Panel_Titel->text();
    g.Dimensionieren(StringGrid->ColCount(), StringGrid->RowCount());
    g.FixedSpalten = Beschriftungsspalten;
    g.FixedZeilen = Beschriftungszeilen;
    for (int r = 0; r < g.Zeilen(); ++r)
        for (int s = 0; s < g.Spalten(); ++s)
            g.Setze_Zelle(s, r, Zelle(s, r).remove(QLatin1Char('|')));
    const QString memo = Memo_Erlaeuterungen->toPlainText();
    // Splitting an empty text would give one empty line, and an untouched group would gain a
    // remark.
    if (!memo.isEmpty())
        for (const QString &zeile : memo.split(QLatin1Char('\n')))
            g.Erlaeuterungen << QString(zeile).remove(QLatin1Char('|'));
    return g;
}

// Writes the displayed group to the file. False means that nothing was written, and
// Modus_Bearbeiten_ausschalten() then stays in edit mode.
bool TNachschlagetabellenF::Datei_speichern()
{
    if (Gruppe.isEmpty()) {
        QApplication::beep();
        qz::MessageDlg(QStringLiteral("Die angezeigte Gruppe hat keine Gruppenbezeichnung.\r\rBitte geben Sie eine "
                                      "Bezeichnung für die Gruppe ein.\r\rWenn Sie keine Gruppenbezeichnung eingeben, "
                                      "gehen die\r\reingegebenen Werte verloren!"),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        QString name;
        if (!Eingabe(QStringLiteral("Speichern"), QStringLiteral("Eingabe der Gruppenbezeichnung"), name)
            || name.isEmpty())
            return false;
        Gruppe = name;
    }
    if (Datei.isEmpty())
        return false;
    Gruppe_Speichern(Datei, Tabellenart, Quelle, Standard, Gruppe, Inhalt());
    return true;
}

void TNachschlagetabellenF::Meldung_Standardtabellen()
{
    QApplication::beep();
    qz::MessageDlg(QStringLiteral("Bei der angezeigten Nachschlagetabelle handelt es sich um eine\rmitgelieferte "
                                  "Standardtabelle.\r\rDa Ihre Änderungen durch ein evtl. update überschrieben "
                                  "würden,\rkönnen Sie diese Standardtabelle nicht verändern, umbenennen oder "
                                  "löschen."),
                   qz::MessageType::Information, qz::DialogButton::Ok);
}

void TNachschlagetabellenF::ModusWechseln()
{
    if (Bearbeiten)
        Modus_Bearbeiten_ausschalten(false);
    else
        Modus_Bearbeiten_einschalten();
}

// Returns whether the edit mode is on afterwards. Missing right, a delivered standard table and a
// source that was not created keep it off.
bool TNachschlagetabellenF::Modus_Bearbeiten_einschalten()
{
    if (!Recht_Aendern)
        return false;
    if (Standard) {
        Meldung_Standardtabellen();
        return false;
    }
    if (Quellenliste.isEmpty()) {
        Q_NeuClick();
        if (Quellenliste.isEmpty())
            return false;
        // Creating a source can go on to create a group, and that switches the edit mode on by
        // itself. The steps below are then already done.
        if (Bearbeiten)
            return true;
    }
    Bearbeiten = true;
    Geaendert = false;
    StringGrid->setStyleSheet(QStringLiteral("QTableWidget { border: 2px solid red }"));
    Caption_Setzen();
    Bearbeitungsaktionen_Setzen();
    // Choosing another source or group would load its table over the unsaved edits, so the lists
    // are locked.
    ComboBox_Quelle->setEnabled(false);
    ComboBox_Gruppe->setEnabled(false);
    Button_Kreuz->setEnabled(false);
    Button_Speichern->show();
    Button_Speichern->setEnabled(true);
    Button_Schliessen->setText(QStringLiteral("Ab&brechen"));
    StringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    Memo_Erlaeuterungen->setReadOnly(false);
    StringGrid->SetFixedCols(0);
    StringGrid->SetFixedRows(0);
    // Starts on the first data cell: with one label row and two label columns that is row 1,
    // column 2. A table made of labels only has no such cell.
    if (StringGrid->RowCount() > Beschriftungszeilen && StringGrid->ColCount() > Beschriftungsspalten)
        StringGrid->setCurrentCell(Beschriftungszeilen, Beschriftungsspalten);
    setProperty("HelpContext", 90020);
    Modus_Anzeigen->setChecked(false);
    Modus_Bearbeiten->setChecked(true);
    return true;
}

// Leaves the edit mode; false means it is still on. With speichern set it saves without a
// question, otherwise it asks, but only when something was changed.
bool TNachschlagetabellenF::Modus_Bearbeiten_ausschalten(bool speichern)
{
    if (!Bearbeiten)
        return true;
    if (speichern) {
        if (!Datei_speichern())
            return false;
    } else if (Geaendert) {
        QApplication::beep();
        const qz::ModalResult r = qz::MessageDlg(
            QStringLiteral("Sie verlassen den Bearbeitenmodus.\r\rMöchten Sie die Tabellendaten vor dem\rverlassen "
                           "speichern ?"),
            qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No | qz::DialogButton::Cancel);
        if (r == qz::ModalResult::Yes) {
            if (!Datei_speichern())
                return false;
        } else if (r == qz::ModalResult::No) {
            // The mode is switched off before reloading, so Zeige_Inhalt() already fixes the label
            // rows and columns again.
            Bearbeiten = false;
            Gruppe_einlesen();
        } else {
            return false;
        }
    }
    Bearbeiten = false;
    // Ordinary delete commands can leave fewer rows than the label count says. With three label
    // rows and two rows left, two are fixed.
    StringGrid->SetFixedCols(std::min(Beschriftungsspalten, StringGrid->ColCount()));
    StringGrid->SetFixedRows(std::min(Beschriftungszeilen, StringGrid->RowCount()));
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setStyleSheet(QString());
    ComboBox_Quelle->setEnabled(ComboBox_Quelle->count() > 0);
    ComboBox_Gruppe->setEnabled(ComboBox_Gruppe->count() > 0);
    {
        // a group saved under a new name appears in the list
        const QSignalBlocker b(ComboBox_Gruppe);
        if (!Gruppe.isEmpty() && ComboBox_Gruppe->findText(Gruppe) < 0 && !Datei.isEmpty()) {
            Liste_Gruppen_Aufbauen(Gruppe);
            ComboBox_Gruppe->setEnabled(true);
        }
    }
    Memo_Erlaeuterungen->setReadOnly(true);
    Button_Speichern->hide();
    Button_Schliessen->setText(QStringLiteral("&Schließen"));
    Button_Kreuz->setEnabled(true);
    // Cleared here for each way out, so that the next edit starts as unchanged.
    Geaendert = false;
    Caption_Setzen();
    setProperty("HelpContext", 90010);
    Bearbeitungsaktionen_Setzen();
    Modus_Anzeigen->setChecked(true);
    Modus_Bearbeiten->setChecked(false);
    return true;
}

// True when a command may go on. Edit mode without changes passes and stays on; with changes the
// question is asked, and a cancel there stops the command.
bool TNachschlagetabellenF::Aenderungen_Abfragen()
{
    return !(Bearbeiten && Geaendert) || Modus_Bearbeiten_ausschalten(false);
}

// An empty name is treated like a cancel.
bool TNachschlagetabellenF::Frage_Name(const QString &caption, const QString &prompt, QString &name)
{
    return Eingabe(caption, prompt, name) && !name.isEmpty();
}

// A standard table is refused with a message, a missing file without one. With gruppe set, a
// chosen group is needed as well.
bool TNachschlagetabellenF::Befehl_Erlaubt(bool gruppe)
{
    if (Standard) {
        Meldung_Standardtabellen();
        return false;
    }
    return !Datei.isEmpty() && (!gruppe || !Gruppe.isEmpty());
}

void TNachschlagetabellenF::Q_NeuClick()
{
    if (!Aenderungen_Abfragen())
        return;
    TQuelle_neuF dialog(Ordner, Tabellenart, Quellenliste, this);
    if (Dialog_Zeigen(dialog) != QDialog::Accepted || dialog.Neue_Quelle.isEmpty())
        return;
    // Only an edit mode without changes can still be on at this point, so leaving it asks nothing.
    if (Bearbeiten)
        Modus_Bearbeiten_ausschalten(false);
    // Reset before going on: if a standard table was shown until now, G_NeuClick() below would
    // refuse the new source.
    Standard = false;
    Quelle = dialog.Neue_Quelle;
    Zeige_Inhalt(TNachschlagegruppe());
    Liste_Quellen_Aufbauen();
    ComboBox_Quelle->setEnabled(true);
    ComboBox_Quelle->setCurrentIndex(ComboBox_Quelle->findText(Quelle, Qt::MatchExactly | Qt::MatchCaseSensitive));
    Liste_Gruppen_Aufbauen(QString());
    // A source that already has groups is shown with its first one; an empty one leads on to the
    // dialog for a new group.
    if (ComboBox_Gruppe->count() > 0) {
        ComboBox_Gruppe->setEnabled(true);
        Gruppe = ComboBox_Gruppe->itemText(0);
        ComboBox_Gruppe->setCurrentIndex(0);
        Gruppe_einlesen();
    } else {
        ComboBox_Gruppe->setEnabled(false);
        G_NeuClick();
    }
}

void TNachschlagetabellenF::Q_UmbenennenClick()
{
    if (!Befehl_Erlaubt(false))
        return;
    // The current name is the preset. It is in the list too, so confirming it unchanged brings the
    // message and the question again.
    QString name = Quelle;
    for (;;) {
        if (!Eingabe(QStringLiteral(" Aktuelle Quelle umbenennen"),
                     QStringLiteral("Bitte geben Sie die neue Bezeichnung der Quelle ein:"), name))
            return;
        const bool vorhanden = std::any_of(Quellenliste.begin(), Quellenliste.end(),
                                           [&](const TQuelleneintrag &q) { return q.Quelle == name; });
        if (!vorhanden)
            break;
        QApplication::beep();
        qz::MessageDlg(QStringLiteral("Die von Ihnen eingegebene neue Bezeichnung der Quelle ist bereits vorhanden.\r\r"
                                      "Bitte geben Sie eine andere Quellenbezeichnung ein."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    }
    if (name.isEmpty())
        return;
    Quelle_Umbenennen(Datei, name);
    qz::MessageDlg(QStringLiteral("Quelle wurde umbenannt."), qz::MessageType::Information, qz::DialogButton::Ok);
    // Datei is left as it is, so saving afterwards still goes to the same file.
    Quelle = name;
    Liste_Quellen_Aufbauen();
    ComboBox_Quelle->setCurrentIndex(ComboBox_Quelle->findText(Quelle, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Pending edits are saved together with the new source name. With Geaendert cleared, the edit
    // mode then ends without a question.
    if (Bearbeiten) {
        Datei_speichern();
        Geaendert = false;
        Modus_Bearbeiten_ausschalten(false);
    }
}

// The common start of both delete commands: check, question, and leaving the edit mode.
bool TNachschlagetabellenF::Loeschen_Bestaetigt(bool gruppe, const QString &Frage)
{
    if (!Befehl_Erlaubt(gruppe))
        return false;
    QApplication::beep();
    if (qz::MessageDlg(Frage, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
        != qz::ModalResult::Yes)
        return false;
    // Cleared first, so that leaving the edit mode does not offer to save what is about to be
    // deleted.
    Geaendert = false;
    Modus_Bearbeiten_ausschalten(false);
    return true;
}

void TNachschlagetabellenF::Q_LoeschenClick()
{
    if (!Loeschen_Bestaetigt(false, QStringLiteral("Soll die angezeigte Quelle gelöscht werden?")))
        return;
    QFile::remove(Datei);
    // Both names are gone with the file. Empty, they let Wechsel_Tabellenart() fall back to the
    // remembered or first source.
    Quelle.clear();
    Gruppe.clear();
    Wechsel_Tabellenart();
}

// Creates a group from the dialog and goes straight to editing it. The group exists only in the
// grid and the list until it is saved.
void TNachschlagetabellenF::G_NeuClick()
{
    if (!Befehl_Erlaubt(false))
        return;
    if (!Aenderungen_Abfragen())
        return;
    QStringList gruppen;
    for (int i = 0; i < ComboBox_Gruppe->count(); ++i)
        gruppen << ComboBox_Gruppe->itemText(i);
    TGruppe_neuF dialog(Quelle, Datei, gruppen, this);
    if (Dialog_Zeigen(dialog) != QDialog::Accepted || dialog.Neue_Gruppe.isEmpty())
        return;
    Gruppe = dialog.Neue_Gruppe;
    {
        const QSignalBlocker b(ComboBox_Gruppe);
        ComboBox_Gruppe->addItem(Gruppe);
        ComboBox_Gruppe->setCurrentIndex(ComboBox_Gruppe->count() - 1);
    }
    // Switched on before the content is shown, so Zeige_Inhalt() already leaves the labels
    // unfixed.
    if (!Bearbeiten)
        Modus_Bearbeiten_einschalten();
    Zeige_Inhalt(dialog.Inhalt);
    StringGrid->SetFixedCols(0);
    StringGrid->SetFixedRows(0);
    // Marked as changed at once, since the new group is not in the file yet and leaving must ask
    // about it.
    Aenderung();
}

void TNachschlagetabellenF::G_UmbenennenClick()
{
    if (!Befehl_Erlaubt(true))
        return;
    QString name = Gruppe;
    // Taken from the file, so the check covers what is stored there.
    const QStringList gruppen = Gruppen_der_Datei(Datei);
    for (;;) {
        if (!Frage_Name(QStringLiteral(" Aktuelle Gruppe umbenennen"),
                        QStringLiteral("Bitte geben Sie die neue Bezeichnung der Gruppe ein:"), name))
            return;
        if (!gruppen.contains(name))
            break;
        QApplication::beep();
        qz::MessageDlg(QStringLiteral("Die von Ihnen eingegebene Bezeichnung der Gruppe ist bereits vorhanden.\r\r"
                                      "Bitte geben Sie einen andere Gruppenbezeichnung ein."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    }
    // Read before the old section is removed; it also carries edits that were not saved yet.
    const TNachschlagegruppe inhalt = Inhalt();
    {
        // A group is one section of the file: "Luft" is stored as "Gruppe_Luft". The old section
        // is removed and written in a block of its own, so this object is gone before
        // Gruppe_Speichern() works on the file.
        qz::IniDatei ini(Datei);
        ini.Loesche_Abschnitt(QStringLiteral("Gruppe_") + Gruppe);
        ini.Speichern();
    }
    Gruppe = name;
    Gruppe_Speichern(Datei, Tabellenart, Quelle, Standard, Gruppe, inhalt);
    qz::MessageDlg(QStringLiteral("Gruppe wurde umbenannt."), qz::MessageType::Information, qz::DialogButton::Ok);
    Liste_Gruppen_Aufbauen(Gruppe);
    // The content has just been written, so the edit mode can end without a question.
    Geaendert = false;
    Modus_Bearbeiten_ausschalten(false);
}

void TNachschlagetabellenF::G_LoeschenClick()
{
    if (!Loeschen_Bestaetigt(true, QStringLiteral("Soll die angezeigte Gruppe gelöscht werden?")))
        return;
    // Counted before the deletion, because the message about the source going too is shown first.
    const bool letzte = Gruppen_der_Datei(Datei).size() <= 1;
    if (letzte) {
        QApplication::beep();
        qz::MessageDlg(QStringLiteral("In der angzeigten Quelle ist keine Gruppe mehr vorhanden. \r\rDie leere Quelle "
                                      "wird daher gelöscht."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    }
    // A result of 0 is handled like a deleted source: both names are cleared and the lists are
    // built again from the start.
    if (Gruppe_Loeschen(Datei, Gruppe) == 0) {
        Quelle.clear();
        Gruppe.clear();
        Wechsel_Tabellenart();
        return;
    }
    Liste_Gruppen_Aufbauen(QString());
    // Replaces the remembered group that Liste_Gruppen_Aufbauen() may have chosen; after a
    // deletion the first group is shown.
    Gruppe = ComboBox_Gruppe->itemText(0);
    ComboBox_Gruppe->setCurrentIndex(0);
    Gruppe_einlesen();
}

// --- grid commands --------------------------------------------------------------------------

int TNachschlagetabellenF::Aktuell(TRasterachse achse) const
{
    // -1 when the grid has no current cell; the callers have to deal with that.
    return achse == TRasterachse::Zeile ? StringGrid->currentRow() : StringGrid->currentColumn();
}

// Works on a copy of the whole table: read the grid, change the group, show it again. Loeschen()
// goes the same way.
void TNachschlagetabellenF::Einfuegen(TRasterachse achse, bool amEnde)
{
    TNachschlagegruppe g = Inhalt();
    const int zeile = StringGrid->currentRow();
    const int spalte = StringGrid->currentColumn();
    // With five rows, appending uses index 5. Otherwise the new row takes the place of the current
    // one, or index 0 without a current cell.
    g.Einfuegen(achse, amEnde ? g.Anzahl(achse) : std::max(0, Aktuell(achse)));
    Zeige_Inhalt(g);
    // Zeige_Inhalt() rebuilds the grid, so the position is restored. After inserting before the
    // current row this is the new, empty one.
    StringGrid->setCurrentCell(zeile, spalte);
    Aenderung();
}

// Deletes the current row or column. It asks only when there is text in it, and returns false when
// nothing was deleted, which Beschriftung_Loeschen() relies on.
bool TNachschlagetabellenF::Loeschen(TRasterachse achse)
{
    const int index = Aktuell(achse);
    TNachschlagegruppe g = Inhalt();
    if (index < 0 || index >= g.Anzahl(achse))
        return false;
    if (g.Hat_Text(achse, index)) {
        QApplication::beep();
        const QString frage = achse == TRasterachse::Zeile
                                  ? QStringLiteral("Möchten Sie die aktuelle Zeile wirklich löschen?")
                                  : QStringLiteral("Möchten Sie die aktuelle Spalte wirklich löschen?");
        if (qz::MessageDlg(frage, qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
            != qz::ModalResult::Yes)
            return false;
    }
    const int zeile = StringGrid->currentRow();
    const int spalte = StringGrid->currentColumn();
    g.Loeschen(achse, index);
    Zeige_Inhalt(g);
    // Behind the last row or column the position moves back by one: deleting row 4 of five rows
    // leads to row 3.
    StringGrid->setCurrentCell(std::min(zeile, StringGrid->RowCount() - 1),
                               std::min(spalte, StringGrid->ColCount() - 1));
    Aenderung();
    return true;
}

// Returns a reference, so the label commands can change the right counter without telling rows
// from columns.
int &TNachschlagetabellenF::Beschriftungen(TRasterachse achse)
{
    return achse == TRasterachse::Zeile ? Beschriftungszeilen : Beschriftungsspalten;
}

void TNachschlagetabellenF::Beschriftung_Einfuegen(TRasterachse achse)
{
    // a label row (column) when inserted before or right below the labels
    const bool beschriftung = Aktuell(achse) <= Beschriftungen(achse);
    Einfuegen(achse, false);
    // Raised after Einfuegen(), because Zeige_Inhalt() sets the counters again in there. With two
    // label rows, a current row 2 gives a third label row, while row 3 gives an ordinary one.
    Beschriftungen(achse) += beschriftung ? 1 : 0;
}

void TNachschlagetabellenF::Beschriftung_Loeschen(TRasterachse achse)
{
    // The order matters here as well: a refused deletion must leave the counter alone, and a
    // successful one sets it again before it is lowered.
    if (Loeschen(achse) && Beschriftungen(achse) > 0)
        --Beschriftungen(achse);
}

void TNachschlagetabellenF::Optimale_Spaltenbreite()
{
    const QFontMetrics fm(StringGrid->font());
    for (int s = 0; s < StringGrid->ColCount(); ++s) {
        int breite = 0;
        for (int r = 0; r < StringGrid->RowCount(); ++r)
            breite = std::max(breite, fm.horizontalAdvance(Zelle(s, r)));
        // Texts under 56 pixels get a column of 60, wider ones their width plus 4. A longest text
        // of 30 gives 60, one of 80 gives 84.
        StringGrid->setColumnWidth(s, breite < 56 ? 60 : breite + 4);
    }
}

void TNachschlagetabellenF::Eingabe_Spaltenbreite()
{
    const int spalte = StringGrid->currentColumn();
    if (spalte < 0)
        return;
    // The entered width lasts until Optimale_Spaltenbreite() runs again, as it does after a
    // changed cell and after loading a table.
    QString text = QString::number(StringGrid->columnWidth(spalte));
    if (!Eingabe(QStringLiteral("Eingabe der Spaltenbreite"), QStringLiteral("Spaltenbreite"), text))
        return;
    bool ok = false;
    const int breite = text.trimmed().toInt(&ok);
    // Thrown as an exception because the menu command runs inside Fehler_Anzeigen(). "12a" and
    // negative numbers end here; blanks around the number are allowed.
    if (!ok || breite < 0)
        throw std::runtime_error(QStringLiteral("'%1' ist kein gültiger ganzzahliger Wert.").arg(text).toStdString());
    StringGrid->setColumnWidth(spalte, breite);
}

// --- picking and the cross interpolation -----------------------------------------------------

bool TNachschlagetabellenF::Zelle_Doppelklick(int spalte, int zeile)
{
    // In edit mode a double-click opens the cell editor instead of picking.
    if (Bearbeiten)
        return false;
    QString geprueft;
    bool fehler = false;
    // A cell without a usable number leaves the window open, and the opener gets nothing yet.
    if (!Zelleninhalt_Formatieren(Zelle(spalte, zeile), geprueft, fehler))
        return false;
    Gewaehlter_Wert = geprueft;
    done(QDialog::Accepted);
    return true;
}

void TNachschlagetabellenF::Zelle_Klick(int spalte, int zeile)
{
    // A click fills a field only while the cross interpolation is open and has a target.
    if (Bearbeiten || !m_kreuzOffen || m_kreuzziel.isEmpty())
        return;
    QString geprueft;
    bool fehler = false;
    if (!Zelleninhalt_Formatieren(Zelle(spalte, zeile), geprueft, fehler))
        return;
    QLineEdit *ziel = Kreuzfelder[m_kreuzziel];
    ziel->setText(geprueft);
    ziel->setFocus();
    // setText() does not raise editingFinished, so the calculation is started here.
    Kreuz_Berechnen();
}

void TNachschlagetabellenF::Kreuz_Oeffnen()
{
    if (Bearbeiten)
        return;
    // Begins with empty fields and S1 as target, so no numbers of an earlier calculation are left.
    Kreuz_Leeren();
    m_kreuzOffen = true;
    GroupBox_Kreuz->show();
    Button_Kreuz->setEnabled(false);
    Button_Erlaeuterungen->setEnabled(false);
    // Called after m_kreuzOffen is set, since that flag is what locks the mode actions.
    Bearbeitungsaktionen_Setzen();
}

void TNachschlagetabellenF::Kreuz_Schliessen()
{
    m_kreuzOffen = false;
    GroupBox_Kreuz->hide();
    Button_Kreuz->setEnabled(true);
    Button_Erlaeuterungen->setEnabled(true);
    // Without a target the red frame disappears too.
    Setze_Kreuzziel(QString());
    Bearbeitungsaktionen_Setzen();
}

void TNachschlagetabellenF::Kreuz_Leeren()
{
    // Empties results as well as inputs, so there is nothing left to recalculate.
    for (auto &[name, edit] : Kreuzfelder)
        edit->clear();
    Setze_Kreuzziel(QStringLiteral("S1"));
    Kreuzfelder[QStringLiteral("S1")]->setFocus();
}

void TNachschlagetabellenF::Setze_Kreuzziel(const QString &name)
{
    // Keeps the style up to its first closing brace, which is the colour block, and adds a second
    // block with the frame for the target only. A frame from an earlier call is cut off that way,
    // so the style does not grow.
    for (auto &[n, edit] : Kreuzfelder)
        if (!edit->isReadOnly())
            edit->setStyleSheet(edit->styleSheet().section(QLatin1Char('}'), 0, 0) + QLatin1Char('}')
                                + (n == name ? QStringLiteral(" QLineEdit { border: 1px dotted red }") : QString()));
    m_kreuzziel = name;
}

void TNachschlagetabellenF::Kreuz_Berechnen()
{
    // The texts of the edits are handed over as they stand, results included; after the
    // calculation only the results are written back.
    for (const Kreuzfeld &f : kKreuzfelder)
        m_kreuz.*f.wert = Kreuzfelder[QString::fromLatin1(f.name)]->text();
    m_kreuz.Nachkommastellen = SpinEdit_Nachkommastellen->value();
    m_kreuz.Berechnen();
    for (const Kreuzfeld &f : kKreuzfelder)
        if (ist_ergebnis(f))
            Kreuzfelder[QString::fromLatin1(f.name)]->setText(m_kreuz.*f.wert);
}

// Checks an input when it is left. An empty field is allowed and starts no calculation; a valid
// one is replaced by its checked form before calculating.
bool TNachschlagetabellenF::Kreuzfeld_Pruefen(const QString &name)
{
    QLineEdit *edit = Kreuzfelder[name];
    if (edit->text().isEmpty())
        return true;
    QString geprueft;
    bool fehler = false;
    if (!Zelleninhalt_Formatieren(edit->text(), geprueft, fehler)) {
        QApplication::beep();
        qz::MessageDlg(QStringLiteral("Sie haben einen unzulässigen Wert eingegeben.\r\rBitte prüfen Sie die Eingabe."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        // Leads the user back to the wrong entry; the results keep their last state.
        edit->setFocus();
        return false;
    }
    edit->setText(geprueft);
    Kreuz_Berechnen();
    return true;
}

bool TNachschlagetabellenF::Kreuzergebnis_Waehlen(const QString &name)
{
    const QString text = Kreuzfelder[name]->text();
    // A result that could not be calculated yet is empty and cannot be picked.
    if (text.isEmpty())
        return false;
    Gewaehlter_Wert = text;
    done(QDialog::Accepted);
    return true;
}

void TNachschlagetabellenF::Erlaeuterungen_Umschalten()
{
    // isHidden() tells whether the memo itself was hidden, independent of whether the window is on
    // the screen.
    const bool zeigen = Memo_Erlaeuterungen->isHidden();
    Memo_Erlaeuterungen->setVisible(zeigen);
    Button_Erlaeuterungen->setText(zeigen ? QStringLiteral("&Erläuterungen ausblenden")
                                          : QStringLiteral("&Erläuterungen einblenden"));
}

void TNachschlagetabellenF::Titel_Bearbeiten()
{
    if (!Bearbeiten)
        return;
    Edit_Titel->setText(Panel_Titel->text());
    Panel_Titel->hide();
    Edit_Titel->show();
    Edit_Titel->setFocus();
}

void TNachschlagetabellenF::Titel_Uebernehmen()
{
    // Enter and the later loss of focus can both raise editingFinished. The second call finds the
    // edit hidden and does nothing.
    if (Edit_Titel->isHidden())
        return;
    Panel_Titel->setText(Edit_Titel->text());
    Edit_Titel->hide();
    Panel_Titel->show();
    Aenderung();
}

// --- events -------------------------------------------------------------------------------------

Qt::CursorShape TNachschlagetabellenF::Mauszeiger(int spalte, int zeile) const
{
    // The pointer tells whether a click has an effect, so a cell without a valid number keeps the
    // arrow, as does the edit mode.
    if (Bearbeiten || spalte < 0 || zeile < 0 || !Ist_Gueltige_Zahl(Zelle(spalte, zeile)))
        return Qt::ArrowCursor;
    // With the cross interpolation open, labels count as well, since its keys come from them. With
    // one label column, a "20" in column 0 shows the hand then and the arrow otherwise.
    if (m_kreuzOffen)
        return kKlick;
    const bool daten = spalte >= Beschriftungsspalten && zeile >= Beschriftungszeilen;
    return daten ? kDoppelklick : Qt::ArrowCursor;
}

// Serves the grid, its viewport, the remarks and the edits of the cross interpolation. Returning
// true stops the event; what is not handled goes to the base class.
bool TNachschlagetabellenF::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseMove && watched == StringGrid->viewport()) {
        const QModelIndex i = StringGrid->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
        StringGrid->viewport()->setCursor(i.isValid() ? Mauszeiger(i.column(), i.row()) : Qt::ArrowCursor);
    } else if (e->type() == QEvent::Enter) {
        // The pointer over a result is chosen when the mouse enters, because the text may have
        // changed since the last time.
        for (const Kreuzfeld &f : kKreuzfelder)
            if (ist_ergebnis(f) && watched == Kreuzfelder[QString::fromLatin1(f.name)])
                Kreuzfelder[QString::fromLatin1(f.name)]->setCursor(
                    Ist_Gueltige_Zahl(Kreuzfelder[QString::fromLatin1(f.name)]->text()) ? kDoppelklick
                                                                                        : Qt::IBeamCursor);
    }
    if (e->type() == QEvent::FocusIn) {
        for (const Kreuzfeld &f : kKreuzfelder)
            if (!ist_ergebnis(f) && watched == Kreuzfelder[QString::fromLatin1(f.name)])
                Setze_Kreuzziel(QString::fromLatin1(f.name));
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        for (const Kreuzfeld &f : kKreuzfelder)
            if (ist_ergebnis(f) && watched == Kreuzfelder[QString::fromLatin1(f.name)])
                return Kreuzergebnis_Waehlen(QString::fromLatin1(f.name));
    } else if (e->type() == QEvent::KeyPress && watched == StringGrid) {
        auto *k = static_cast<QKeyEvent *>(e);
        const int zeile = StringGrid->currentRow();
        const int spalte = StringGrid->currentColumn();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter moves to the right and from the end of a row to the start of the next: with three
        // columns, from row 0, column 2 to row 1, column 0.
        if (enter && !(k->modifiers() & Qt::ShiftModifier)) {
            if (spalte + 1 < StringGrid->ColCount()) {
                StringGrid->setCurrentCell(zeile, spalte + 1);
            } else {
                if (zeile + 1 >= StringGrid->RowCount()) {
                    // Outside the edit mode the table does not grow. The key is still consumed, so
                    // it does not reach the dialog.
                    if (!Bearbeiten)
                        return true;
                    // A row is appended first, so the cell chosen below exists.
                    Einfuegen(TRasterachse::Zeile, true);
                }
                StringGrid->setCurrentCell(zeile + 1, 0);
            }
            return true;
        }
        if (enter) {
            if (spalte > 0)
                StringGrid->setCurrentCell(zeile, spalte - 1);
            else if (zeile > 1)
                StringGrid->setCurrentCell(zeile - 1, StringGrid->ColCount() - 1);
            return true;
        }
        // Ctrl+Del empties the cells of the row but keeps the row itself; the grid command for
        // deleting removes it.
        if (Bearbeiten && k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && zeile >= 0) {
            QApplication::beep();
            if (qz::MessageDlg(QStringLiteral("Möchten Sie den Inhalt der aktuellen Zeile wirklich löschen?"),
                               qz::MessageType::Confirmation, qz::DialogButton::Yes | qz::DialogButton::No)
                == qz::ModalResult::Yes) {
                for (int s = 0; s < StringGrid->ColCount(); ++s)
                    StringGrid->SetCells(s, zeile, QString());
                StringGrid->setCurrentCell(zeile, 0);
                Aenderung();
            }
            return true;
        }
        const bool seite = k->key() == Qt::Key_PageDown || k->key() == Qt::Key_PageUp;
        if (Bearbeiten && seite && (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
            const int ziel = zeile + (k->key() == Qt::Key_PageDown ? 1 : -1);
            // Row 0 takes no part in the exchange, neither as source nor as destination.
            if (ziel >= 1 && ziel < StringGrid->RowCount() && zeile >= 1) {
                const bool ganzeZeile = k->modifiers() & Qt::AltModifier;
                // Alt exchanges the whole row, Ctrl the current cell only: with column 2 the loop
                // runs just for 2. With both keys pressed Alt decides.
                for (int s = ganzeZeile ? 0 : spalte; s < (ganzeZeile ? StringGrid->ColCount() : spalte + 1); ++s) {
                    const QString t = Zelle(s, zeile);
                    StringGrid->SetCells(s, zeile, Zelle(s, ziel));
                    StringGrid->SetCells(s, ziel, t);
                }
                // The cursor goes along with the moved content, so repeated keys carry it further.
                StringGrid->setCurrentCell(ziel, spalte);
                Aenderung();
            }
            // Consumed even when there was nothing to exchange, so the grid does not scroll by a
            // page instead.
            return true;
        }
        const bool seitwaerts = k->key() == Qt::Key_Left || k->key() == Qt::Key_Right;
        if (Bearbeiten && seitwaerts && zeile >= 0) {
            // the cell editor comes on instead of moving (while it is on,
            // the keys reach it, not the grid)
            StringGrid->edit(StringGrid->currentIndex());
            return true;
        }
        // Above the first row lies the title, so the up key goes on to edit it. Over the label
        // columns it does not.
        if (Bearbeiten && k->key() == Qt::Key_Up && zeile == 0 && spalte >= Beschriftungsspalten) {
            Titel_Bearbeiten();
            return true;
        }
        if (Bearbeiten && k->key() != Qt::Key_F1 && !seite)
            Bearbeitungsaktionen_Setzen();
    } else if (e->type() == QEvent::KeyPress && watched == Memo_Erlaeuterungen) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Returning false gives Enter to the memo as a line break and passes by the filter of the
        // base class.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return false;
    }
    return TForm_Std::eventFilter(watched, e);
}

void TNachschlagetabellenF::reject()
{
    Fehler_Anzeigen([this] {
        // In edit mode this ends that mode only, after the question about changes; the window
        // stays open, and a second call closes it.
        if (Bearbeiten) {
            Modus_Bearbeiten_ausschalten(false);
            return;
        }
        // Emptied so that the opener sees no picked value after a cancel.
        Gewaehlter_Wert.clear();
        done(QDialog::Rejected);
    });
}

void TNachschlagetabellenF::closeEvent(QCloseEvent *e)
{
    // When the question is cancelled, the window stays open in edit mode.
    if (Bearbeiten && !Modus_Bearbeiten_ausschalten(false)) {
        e->ignore();
        return;
    }
    // A window spread over the whole screen is laid down before it goes, so
    // the screen behind it is not drawn twice.
    if (const QScreen *bildschirm = screen()) {
        const QRect r = bildschirm->availableGeometry();
        // Reaching the available width or height alone is enough for this step.
        if (frameGeometry().width() >= r.width() || frameGeometry().height() >= r.height())
            showMinimized();
    }
    TForm_Std::closeEvent(e);
}

// --- the picker -----------------------------------------------------------------------------

bool Wert_aus_Nachschlagetabelle_Waehlen(QWidget *besitzer, const QString &aPfad, const QString &aTabellenart,
                                         const QString &aQuelle, QString &aWert, const QString &aGruppe)
{
    TNachschlagetabellenF editor(besitzer);
    // Set between construction and exec(), because Aktivieren() reads these values at the first
    // showing.
    editor.Ordner = aPfad;
    editor.Tabellenart = aTabellenart;
    editor.Quelle = aQuelle;
    editor.Gruppe = aGruppe;
    editor.exec();
    // Source and group are remembered even when nothing was picked, and Lese_Merker() offers them
    // the next time. Aktivieren() has completed the folder by then.
    if (!editor.Ordner.isEmpty())
        Schreibe_Merker(editor.Ordner, editor.Tabellenart, editor.Quelle, editor.Gruppe);
    // Without a picked number aWert keeps the value the caller had in it.
    if (editor.Gewaehlter_Wert.isEmpty())
        return false;
    aWert = editor.Gewaehlter_Wert;
    return true;
}
