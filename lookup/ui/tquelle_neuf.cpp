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

namespace {

// Leading blanks are removed while typing; "&Anlegen" needs a name.
void name_verbinden(QLineEdit *edit, QPushButton *anlegen)
{
    anlegen->setEnabled(false);
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, anlegen](const QString &text) {
        QString t = text;
        while (!t.isEmpty() && t.front().isSpace())
            t.remove(0, 1);
        if (t != text)
            edit->setText(t);
        anlegen->setEnabled(!t.isEmpty());
    });
    QObject::connect(edit, &QLineEdit::textChanged, anlegen,
                     [anlegen](const QString &t) { anlegen->setEnabled(!t.trimmed().isEmpty()); });
}

void knoepfe_benennen(TForm_StdDlg *d)
{
    d->Button_OK->setText(QStringLiteral("&Anlegen"));
    d->Button_Cancel->setText(QStringLiteral("Ab&brechen"));
    d->BitBtn_Std_Help->setText(QStringLiteral("&Hilfe"));
    d->setProperty("HelpContext", 90040);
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
    setWindowTitle(QStringLiteral("Neue Quelle für Tabellenart ")
                   + (tabellenart.isEmpty() ? QStringLiteral("Liegenschaftszinssätze") : tabellenart)
                   + QStringLiteral(" anlegen"));
    knoepfe_benennen(this);
    auto *form = new QFormLayout;
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    form->addRow(QStringLiteral("Bezeichnung der Quelle"), Edit_Name);
    CheckBox_Struktur = new QCheckBox(QStringLiteral("Struktur aus vorhandener Quelle übernehmen "), this);
    ComboBox_Vorlage = new QComboBox(this);
    for (const TQuelleneintrag &q : quellen)
        ComboBox_Vorlage->addItem(q.Quelle, q.Datei);
    CheckBox_Struktur->setEnabled(!quellen.isEmpty());
    ComboBox_Vorlage->setEnabled(false);
    connect(CheckBox_Struktur, &QCheckBox::toggled, ComboBox_Vorlage, &QWidget::setEnabled);
    form->addRow(CheckBox_Struktur);
    form->addRow(ComboBox_Vorlage);
    Hauptlayout->insertLayout(0, form);
    name_verbinden(Edit_Name, Button_OK);
    connect(Edit_Name, &QLineEdit::editingFinished, this, [this] {
        const QWidget *ziel = QApplication::focusWidget();
        if (ziel != Button_Cancel && ziel != BitBtn_Std_Help && !Edit_Name->text().isEmpty())
            Name_Pruefen();
    });
}

bool TQuelle_neuF::Name_Pruefen()
{
    for (const TQuelleneintrag &q : m_quellen) {
        if (q.Quelle == Edit_Name->text()) {
            qz::MessageDlg(QStringLiteral("Die von Ihnen eingegebene Bezeichnung der Quelle ist bereits vorhanden.\r\r"
                                          "Bitte geben Sie eine andere Quellenbezeichnung ein."),
                           qz::MessageType::Information, qz::DialogButton::Ok);
            Edit_Name->setFocus();
            return false;
        }
    }
    return true;
}

void TQuelle_neuF::accept()
{
    if (Edit_Name->text().isEmpty() || !Name_Pruefen())
        return;
    QString vorlage;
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
    Edit_Name = new QLineEdit(this);
    Edit_Name->setObjectName(QStringLiteral("Edit_Name"));
    form->addRow(QStringLiteral("Bezeichnung der Gruppe"), Edit_Name);
    auto *box = new QGroupBox(QStringLiteral(" Tabellendimensionierung "), this);
    auto *boxForm = new QFormLayout(box);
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
    CheckBox_Struktur = new QCheckBox(QStringLiteral("Struktur aus vorhandener Gruppe übernehmen "), this);
    ComboBox_Vorlage = new QComboBox(this);
    ComboBox_Vorlage->addItems(gruppen);
    CheckBox_Struktur->setEnabled(!gruppen.isEmpty());
    ComboBox_Vorlage->setEnabled(false);
    connect(CheckBox_Struktur, &QCheckBox::toggled, this, [this, box](bool an) {
        ComboBox_Vorlage->setEnabled(an);
        box->setEnabled(!an);
    });
    form->addRow(CheckBox_Struktur);
    form->addRow(ComboBox_Vorlage);
    Hauptlayout->insertLayout(0, form);
    name_verbinden(Edit_Name, Button_OK);
    connect(Edit_Name, &QLineEdit::editingFinished, this, [this] {
        const QWidget *ziel = QApplication::focusWidget();
        if (ziel != Button_Cancel && ziel != BitBtn_Std_Help)
            Name_Pruefen();
    });
}

bool TGruppe_neuF::Name_Pruefen()
{
    if (Edit_Name->text().isEmpty()) {
        qz::MessageDlg(QStringLiteral("Die angezeigte Gruppe hat keine Gruppenbezeichnung.\r\rBitte geben Sie eine "
                                      "Bezeichnung für die Gruppe ein,\r\rda sonst keine eindeutige Unterscheidung "
                                      "möglich ist."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        Edit_Name->setText(QStringLiteral("Ohne Untergliederung"));
        Edit_Name->setFocus();
        return false;
    }
    if (m_gruppen.contains(Edit_Name->text())) {
        qz::MessageDlg(QStringLiteral("Die von Ihnen eingegebene Bezeichnung der Gruppe ist bereits vorhanden.\r\r"
                                      "Bitte geben Sie einen andere Gruppenbezeichnung ein."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        Edit_Name->setFocus();
        return false;
    }
    return true;
}

void TGruppe_neuF::accept()
{
    if (!Name_Pruefen())
        return;
    Neue_Gruppe = Edit_Name->text();
    if (CheckBox_Struktur->isChecked() && ComboBox_Vorlage->currentIndex() >= 0) {
        Inhalt = Gruppenstruktur(m_datei, ComboBox_Vorlage->currentText());
    } else {
        Inhalt = TNachschlagegruppe();
        Inhalt.Dimensionieren(SpinEdit_Spalten->value(), SpinEdit_Zeilen->value());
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
