/*
 * Builds the input form, fills it when it is shown and turns a click into one export run. FormShow
 * has to come before Button1Click, because it sets m_kennungenAktiv, which decides whether the
 * committee box counts. The click copies the controls into one Eingaben, has it checked, runs the
 * export through Export_Ausfuehren, remembers recipient and reporting unit for the next time and
 * passes the new row on to Core_Oeffnen.
 */
#include "officialstats/ui/tform3.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/tkaufwerteexport.h"
#include "officialstats/ui/core_zeigen.h"
#include "officialstats/ui/dialogbau.h"
#include "officialstats/ui/exportlauf.h"
#include "officialstats/ui/gaa_kennungen.h"

#include <QApplication>

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using qz::officialstats::Element;
using qz::officialstats::Reihe;

TForm3::TForm3(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
    , m_modul(modul)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Statistik: Kaufwerte"));
    // Set as a replaceable member, so that Button1Click needs no direct call of the dialog.
    Core_Oeffnen = [this](int id) { qz::officialstats::Core_Zeigen(this, m_dienste, id); };

    QVBoxLayout *spalten = qz::officialstats::Flaeche(this, Hauptlayout);

    ComboBox_Satzart = Element<QComboBox>(this, QStringLiteral("ComboBox_Satzart"));
    // The order is fixed: Button1Click casts the row number to TKaufwerteExport::Satzart, so a row
    // moved or inserted here would export another kind.
    ComboBox_Satzart->addItems({QStringLiteral("Bauland"), QStringLiteral("landwirtschaftliche Flächen")});
    spalten->addLayout(Reihe({new QLabel(QStringLiteral("Statistik der Kaufwerte für "), this), ComboBox_Satzart}));

    auto *felder = new QFormLayout;
    edtJahr = qz::officialstats::Jahresfeld(this);
    felder->addRow(QStringLiteral("Jahr:"), edtJahr);
    cbQuartal = qz::officialstats::Quartalsfeld(this);
    felder->addRow(QStringLiteral("Quartal"),
                   Reihe({cbQuartal, new QLabel(QStringLiteral("(nur für Statistik Bauland)"), this)}));
    txtPLZ = Element<QLineEdit>(this, QStringLiteral("txtPLZ"));
    txtPLZ->setFixedWidth(80);
    felder->addRow(QStringLiteral("Postleitzahl:"), txtPLZ);
    spalten->addLayout(felder);

    auto *empfaenger = new QGroupBox(QStringLiteral("Berichtsempfänger"), this);
    auto *ef = new QFormLayout(empfaenger);
    txtBerichtsKennung = Element<QLineEdit>(this, QStringLiteral("txtBerichtsKennung"));
    txtBerichtsKennung->setFixedWidth(80);
    SpeedButton3 = qz::officialstats::Hilfeknopf(this, QStringLiteral("SpeedButton3"),
                                                 QStringLiteral("Berichteinheit nachblättern"));
    ef->addRow(QStringLiteral("Kennung:"), Reihe({txtBerichtsKennung, SpeedButton3}));
    // The helper also sets SpeedButton2, so it has to run before the button is put into the row
    // and connected below.
    EditBerichtseinheit = qz::officialstats::Berichtseinheitsfeld(this, SpeedButton2);
    ef->addRow(QStringLiteral("Berichtseinheit:"), Reihe({EditBerichtseinheit, SpeedButton2}));
    spalten->addWidget(empfaenger);

    // cbGAAKennung is set by this call as well; FormShow later fills it and shows or hides the
    // whole panel.
    pnlGAAKennung = qz::officialstats::Kennungsfeld(this, cbGAAKennung);
    spalten->addWidget(pnlGAAKennung);

    cbGesperrteVertraege = Element<QCheckBox>(this, QStringLiteral("cbGesperrteVertraege"));
    cbGesperrteVertraege->setText(QStringLiteral("nur gesperrte Verträge ausgeben"));
    CheckBox1 = Element<QCheckBox>(this, QStringLiteral("CheckBox1"));
    CheckBox1->setText(QStringLiteral("nur nicht abgegebene Verträge selektieren (Differenzdatenabgabe)"));
    CB_Testkennung = qz::officialstats::Testkennungsfeld(this);
    for (QCheckBox *c : {cbGesperrteVertraege, CheckBox1, CB_Testkennung})
        spalten->addWidget(c);

    qz::officialstats::Laufzeilen(spalten, this, QStringLiteral("Button1"), Button1, ProgressBar1);
    spalten->addWidget(new QLabel(QStringLiteral("Protokoll"), this));
    Memo_Protokoll = qz::officialstats::Protokollfeld(this, 160);
    spalten->addWidget(Memo_Protokoll, 1);

    // The dialog has nothing to confirm: the inputs worth keeping are stored by Button1Click, so
    // the OK button serves for closing and Cancel is hidden.
    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();
    resize(560, 640);

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Both help buttons share one handler, which tells them apart by the pointer passed.
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton2); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton3); });
}

void TForm3::FormShow()
{
    TForm_StdDlg::FormShow();
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    // These are the values stored by an earlier run; showing the form again replaces what was
    // typed in the meantime.
    txtBerichtsKennung->setText(m.GetStatistikKaufwerte_Berichtsempfaenger());
    EditBerichtseinheit->setText(m.GetStatistikKaufwerte_Berichtseinheit());
    edtJahr->setText(QString::number(QDate::currentDate().year()));
    // Kept for Button1Click, so the check and the run use the same answer that decided whether the
    // panel is visible.
    m_kennungenAktiv = qz::officialstats::Kennungen_Anzeigen(cbGAAKennung, pnlGAAKennung, m_dienste);
}

void TForm3::Button1Click()
{
    TKaufwerteExport::Eingaben e;
    e.Jahr = edtJahr->text();
    // Text that is no number becomes 0.
    e.Quartal = cbQuartal->currentText().toInt();
    e.Art = static_cast<TKaufwerteExport::Satzart>(ComboBox_Satzart->currentIndex());
    e.Empfaenger = txtBerichtsKennung->text();
    e.Berichtseinheit = EditBerichtseinheit->text();
    e.PLZ = txtPLZ->text();
    e.Gesperrte = cbGesperrteVertraege->isChecked();
    e.Differenz = CheckBox1->isChecked();
    // A hidden box counts as not ticked, whatever state it holds.
    e.Testkennung = CB_Testkennung->isVisible() && CB_Testkennung->isChecked();
    // -1 and an empty name stand for no committee, so a leftover row in the hidden box can't reach
    // the export.
    e.GAA_Kennung = m_kennungenAktiv ? qz::officialstats::Gewaehlte_Kennung(cbGAAKennung) : -1;
    e.GAA_Name = m_kennungenAktiv ? cbGAAKennung->currentText() : QString();
    // The last argument says that the committee choice is in order: true when codes are not in
    // use, otherwise true from row 0 on. Codes in use with row -1 give false.
    const QString fehler =
        TKaufwerteExport::Pruefe_Eingaben(e, m_kennungenAktiv, !m_kennungenAktiv || cbGAAKennung->currentIndex() >= 0);
    if (!fehler.isEmpty()) {
        qz::MessageDlg(fehler, qz::MessageType::Information, qz::DialogButton::Ok);
        // Leaves before the run, so refused inputs are not stored in the settings either.
        return;
    }
    ProgressBar1->setValue(0);
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    TKaufwerteExport lauf(m_modul, m_dienste.Datenbank, m);
    // A QProgressBar whose range is 0 to 0 shows an endless busy animation; with n = 0 the maximum
    // becomes 1 instead.
    lauf.Fortschritt_Maximum = [this](int n) { ProgressBar1->setMaximum(std::max(n, 1)); };
    lauf.Fortschritt_Schritt = qz::officialstats::Fortschrittsschritt(ProgressBar1);
    // The protocol is passed by reference before the run has filled it and is read afterwards. An
    // exception from Ausfuehren is shown there and comes back as -1.
    const int id = qz::officialstats::Export_Ausfuehren(Memo_Protokoll, lauf.Protokoll,
                                                        [&] { return lauf.Ausfuehren(e).Core_ID; });
    // Stored whether or not the run succeeded, so the user needn't type it again; an empty field
    // keeps the value stored before. The run itself got the text untrimmed.
    if (!e.Empfaenger.trimmed().isEmpty())
        m.SetStatistikKaufwerte_Berichtsempfaenger(e.Empfaenger.trimmed());
    if (!e.Berichtseinheit.trimmed().isEmpty())
        m.SetStatistikKaufwerte_Berichtseinheit(e.Berichtseinheit.trimmed());
    // Comes last, so the settings are set before the delivery dialog opens; with -1 nothing
    // happens.
    qz::officialstats::Lieferung_Anbieten(id, Core_Oeffnen);
}

void TForm3::SpeedButton2Click(QToolButton *knopf)
{
    qz::officialstats::PDF_Oeffnen(m_dienste.Einstellungen.Modulspezifische_Einstellungen().Pfad_Textvorlagen,
                                   knopf == SpeedButton2 ? QStringLiteral("HPI_Berichtseinheit.pdf")
                                                         : QStringLiteral("Berichtsempfänger.pdf"));
}
