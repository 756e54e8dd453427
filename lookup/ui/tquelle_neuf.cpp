/*
 * Asks for the name of a new source or a new group and prepares what the caller takes over once
 * the dialog has closed with OK. The helpers at the top build the name row and the template rows
 * for both dialogs and run the name check when the field is left. accept() repeats that check, so
 * a name already in the list is refused there too. After it the two paths differ: the source
 * dialog calls for its new file at once, while the group dialog only fills its result fields. The
 * existing names are copies taken at construction, so the checks know the state of that moment.
 */
#include "lookup/ui/tquelle_neuf.h"

#include "core/dialogs.h"
#include "lookup/nachschlagetabellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Leading blanks are removed while typing; "&Anlegen" needs a name.
void name_verbinden(QLineEdit *edit, QPushButton *anlegen)
{
    // The edit starts empty and has sent no signal yet, so the button has to be switched off by
    // hand.
    anlegen->setEnabled(false);
    // textEdited comes only from input by the user, so the setText below does not call this
    // handler again. Typing "  Bonn" leaves "Bonn".
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, anlegen](const QString &text) {
        QString t = text;
        while (!t.isEmpty() && t.front().isSpace())
            t.remove(0, 1);
        // Writing back only a changed text keeps the cursor in place while the user types in the
        // middle of the name, because setText moves it to the end.
        if (t != text)
            edit->setText(t);
        anlegen->setEnabled(!t.isEmpty());
    });
    // Also covers texts set by the program: when Name_Pruefen of the group dialog puts in its
    // default name, this connection enables the button again.
    QObject::connect(edit, &QLineEdit::textChanged, anlegen,
                     [anlegen](const QString &t) { anlegen->setEnabled(!t.trimmed().isEmpty()); });
}

// The name row of both dialogs; leaving the name (unless towards
// "Ab&brechen" or "&Hilfe") runs the check.
QLineEdit *name_zeile(TForm_StdDlg *d, QFormLayout *form, const QString &text, const std::function<void()> &pruefen)
{
    auto *edit = new QLineEdit(d);
    edit->setObjectName(QStringLiteral("Edit_Name"));
    form->addRow(text, edit);
    name_verbinden(edit, d->Button_OK);
    // The signal comes on Return as well as on loss of focus. When the focus moves, focusWidget()
    // already gives the widget that receives it, so cancelling or asking for help is not held up
    // by a message about the name.
    QObject::connect(edit, &QLineEdit::editingFinished, d, [d, pruefen] {
        const QWidget *ziel = QApplication::focusWidget();
        if (ziel != d->Button_Cancel && ziel != d->BitBtn_Std_Help)
            pruefen();
    });
    return edit;
}

// The check box of the structure copy and its list of templates, enabled
// while the box is checked; the box only when there is a template.
void struktur_zeilen(TForm_StdDlg *d, QFormLayout *form, const QString &text, QCheckBox *&box, QComboBox *&liste)
{
    // box and liste are references to the caller's member pointers, which are set here. The list
    // starts disabled to match the unchecked box, since toggled is not sent for the initial state.
    box = new QCheckBox(text, d);
    liste = new QComboBox(d);
    liste->setEnabled(false);
    QObject::connect(box, &QCheckBox::toggled, liste, &QWidget::setEnabled);
    form->addRow(box);
    form->addRow(liste);
}

void knoepfe_benennen(TForm_StdDlg *d)
{
    d->Button_OK->setText(QStringLiteral("&Anlegen"));
    d->Button_Cancel->setText(QStringLiteral("Ab&brechen"));
    d->BitBtn_Std_Help->setText(QStringLiteral("&Hilfe"));
    d->setProperty("HelpContext", 90040);
}

// The message about a name given already; the focus goes back to the name.
bool name_frei(bool vorhanden, const QString &meldung, QLineEdit *edit)
{
    if (!vorhanden)
        return true;
    qz::MessageDlg(meldung, qz::MessageType::Information, qz::DialogButton::Ok);
    edit->setFocus();
    return false;
}

QString in_anfuehrung(const QString &t)
{
    return QLatin1Char('"') + t + QLatin1Char('"');
}

} // namespace

TQuelle_neuF::TQuelle_neuF(const QString &ordner, const QString &tabellenart, const QList<TQuelleneintrag> &quellen,
                           QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ordner(ordner)
    , m_tabellenart(tabellenart)
    , m_quellen(quellen)
{
    setObjectName(QStringLiteral("Quelle_neuF"));
    // An empty kind is replaced only in the title; m_tabellenart stays empty and is handed on like
    // that in accept().
    setWindowTitle(QStringLiteral("Neue Quelle für Tabellenart ")
                   + (tabellenart.isEmpty() ? QStringLiteral("Liegenschaftszinssätze") : tabellenart)
                   + QStringLiteral(" anlegen"));
    knoepfe_benennen(this);
    auto *form = new QFormLayout;
    // The lambda reads Edit_Name when the signal arrives, by which time the member has been
    // assigned. An empty name is passed over here, so the user can leave the field without a
    // message.
    Edit_Name = name_zeile(this, form, QStringLiteral("Bezeichnung der Quelle"), [this] {
        if (!Edit_Name->text().isEmpty())
            Name_Pruefen();
    });
    struktur_zeilen(this, form, QStringLiteral("Struktur aus vorhandener Quelle übernehmen "), CheckBox_Struktur,
                    ComboBox_Vorlage);
    // The visible text is the source's name, the item data its file; accept() builds the template
    // path from the data.
    for (const TQuelleneintrag &q : quellen)
        ComboBox_Vorlage->addItem(q.Quelle, q.Datei);
    CheckBox_Struktur->setEnabled(!quellen.isEmpty());
    Hauptlayout->insertLayout(0, form);
}

// The comparison is exact and case-sensitive: with "Zins" in the list, "zins" counts as a new
// name.
bool TQuelle_neuF::Name_Pruefen()
{
    const bool vorhanden = std::any_of(m_quellen.begin(), m_quellen.end(),
                                       [&](const TQuelleneintrag &q) { return q.Quelle == Edit_Name->text(); });
    return name_frei(vorhanden,
                     QStringLiteral("Die von Ihnen eingegebene Bezeichnung der Quelle ist bereits vorhanden.\r\r"
                                    "Bitte geben Sie eine andere Quellenbezeichnung ein."),
                     Edit_Name);
}

void TQuelle_neuF::accept()
{
    if (Edit_Name->text().isEmpty() || !Name_Pruefen())
        return;
    QString vorlage;
    // Without a checked box and a selected entry, vorlage stays empty and no template path is
    // passed on.
    if (CheckBox_Struktur->isChecked() && ComboBox_Vorlage->currentIndex() >= 0)
        vorlage = Pfad_im_Ordner(m_ordner, ComboBox_Vorlage->currentData().toString());
    Neue_Quelle = Edit_Name->text();
    Neue_Datei = Neue_Quelle_Anlegen(m_ordner, m_tabellenart, Neue_Quelle, vorlage);
    qz::MessageDlg(QStringLiteral("Neue Quelle  ") + in_anfuehrung(Neue_Quelle) + QStringLiteral("  angelegt."),
                   qz::MessageType::Information, qz::DialogButton::Ok);
    TForm_StdDlg::accept();
}

TGruppe_neuF::TGruppe_neuF(const QString &quelle, const QString &datei, const QStringList &gruppen, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_quelle(quelle)
    , m_datei(datei)
    , m_gruppen(gruppen)
{
    setObjectName(QStringLiteral("Gruppe_neuF"));
    setWindowTitle(QStringLiteral("Neue Gruppe für Quelle ") + quelle + QStringLiteral(" anlegen"));
    knoepfe_benennen(this);
    auto *form = new QFormLayout;
    // Unlike in the source dialog, an empty name is checked too, so leaving the empty field puts
    // in the default name.
    Edit_Name = name_zeile(this, form, QStringLiteral("Bezeichnung der Gruppe"), [this] { Name_Pruefen(); });
    auto *box = new QGroupBox(QStringLiteral(" Tabellendimensionierung "), this);
    auto *boxForm = new QFormLayout(box);
    // The arguments run upper limit, preset, lower limit: 20, 10, 1 allows 1 to 20 and starts at
    // 10.
    auto spin = [&](const QString &text, int bis, int vorgabe, int von) {
        auto *s = new QSpinBox(box);
        s->setRange(von, bis);
        s->setValue(vorgabe);
        boxForm->addRow(text, s);
        return s;
    };
    SpinEdit_Spalten = spin(QStringLiteral("Anzahl der Spalten"), 20, 10, 1);
    SpinEdit_Zeilen = spin(QStringLiteral("Anzahl der Zeilen"), 30, 10, 1);
    SpinEdit_Beschriftungsspalten = spin(QStringLiteral("Anzahl der Spalten zur Zeilenbeschriftung"), 3, 1, 0);
    SpinEdit_Beschriftungszeilen = spin(QStringLiteral("Anzahl der Zeilen zur Spaltenbeschriftung"), 3, 1, 0);
    form->addRow(box);
    struktur_zeilen(this, form, QStringLiteral("Struktur aus vorhandener Gruppe übernehmen "), CheckBox_Struktur,
                    ComboBox_Vorlage);
    ComboBox_Vorlage->addItems(gruppen);
    CheckBox_Struktur->setEnabled(!gruppen.isEmpty());
    // A template replaces the dimensions, so their box is locked while the check box is on;
    // accept() then ignores the spin boxes.
    connect(CheckBox_Struktur, &QCheckBox::toggled, box, [box](bool an) { box->setEnabled(!an); });
    Hauptlayout->insertLayout(0, form);
}

bool TGruppe_neuF::Name_Pruefen()
{
    if (Edit_Name->text().isEmpty()) {
        qz::MessageDlg(QStringLiteral("Die angezeigte Gruppe hat keine Gruppenbezeichnung.\r\rBitte geben Sie eine "
                                      "Bezeichnung für die Gruppe ein,\r\rda sonst keine eindeutige Unterscheidung "
                                      "möglich ist."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        // The default is only a proposal: the result is still false, so the dialog stays open and
        // the user has to confirm the name.
        Edit_Name->setText(QStringLiteral("Ohne Untergliederung"));
        Edit_Name->setFocus();
        return false;
    }
    return name_frei(m_gruppen.contains(Edit_Name->text()),
                     QStringLiteral("Die von Ihnen eingegebene Bezeichnung der Gruppe ist bereits vorhanden.\r\r"
                                    "Bitte geben Sie einen andere Gruppenbezeichnung ein."),
                     Edit_Name);
}

void TGruppe_neuF::accept()
{
    if (!Name_Pruefen())
        return;
    Neue_Gruppe = Edit_Name->text();
    if (CheckBox_Struktur->isChecked() && ComboBox_Vorlage->currentIndex() >= 0) {
        // The template is looked up by its group name in m_datei, the file of the same source.
        Inhalt = Gruppenstruktur(m_datei, ComboBox_Vorlage->currentText());
    } else {
        Inhalt = TNachschlagegruppe();
        Inhalt.Dimensionieren(SpinEdit_Spalten->value(), SpinEdit_Zeilen->value());
        // Labels cannot exceed the table itself: with Spalten() at 2 and 3 label columns chosen,
        // FixedSpalten becomes 2. Dimensionieren has to come first, as the limits are read from
        // Inhalt.
        Inhalt.FixedSpalten = std::min(SpinEdit_Beschriftungsspalten->value(), Inhalt.Spalten());
        Inhalt.FixedZeilen = std::min(SpinEdit_Beschriftungszeilen->value(), Inhalt.Zeilen());
    }
    qz::MessageDlg(QStringLiteral("Neue Gruppe  ") + in_anfuehrung(Neue_Gruppe) + QStringLiteral("\r\r")
                       + QStringLiteral("innerhalb der Quelle  ") + in_anfuehrung(m_quelle)
                       + QStringLiteral("  angelegt.") + QStringLiteral("\r\r")
                       + QStringLiteral("Die Gruppe wird nun zur Bearbeitung geöffnet."),
                   qz::MessageType::Information, qz::DialogButton::Ok);
    TForm_StdDlg::accept();
}
