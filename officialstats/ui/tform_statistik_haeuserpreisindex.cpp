/*
 * Collects the parameters of a house price index delivery, runs the export and offers the delivery
 * that results from it. FormShow loads the stored settings, Button2Click turns the widgets into
 * the input record, has it checked and starts THPIExport, and done stores the settings when the
 * dialog is accepted. Year and quarter together decide which estimate fields are on view, and
 * Setze_Schaetzungsfelder must run after a change of either. The export takes its estimates from
 * the fields on view, so the labels, their order and the input record belong together.
 */
#include "officialstats/ui/tform_statistik_haeuserpreisindex.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/ui/qz_allgemein.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/thpiexport.h"
#include "officialstats/ui/core_zeigen.h"
#include "officialstats/ui/dialogbau.h"
#include "officialstats/ui/exportlauf.h"
#include "officialstats/ui/gaa_kennungen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using qz::officialstats::Element;
using qz::officialstats::Reihe;

// Builds all widgets and connects them last, so that filling the boxes does not call handlers on
// fields that are not there yet. The values themselves come with FormShow.
TForm_Statistik_Haeuserpreisindex::TForm_Statistik_Haeuserpreisindex(QWidget *owner, qz::Dienste &dienste,
                                                                     TdmDBXStatistischeLandesaemter &modul)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
    , m_modul(modul)
{
    setObjectName(QStringLiteral("Form_Statistik_Haeuserpreisindex"));
    setWindowTitle(QStringLiteral("Statistik: Häuserpreisindex"));
    setProperty("HelpContext", 10587);
    // Kept as a replaceable function, so Button2Click can offer a delivery without being tied to
    // the real dialog.
    Core_Oeffnen = [this](int id) { qz::officialstats::Core_Zeigen(this, m_dienste, id); };

    QVBoxLayout *spalten = qz::officialstats::Flaeche(this, Hauptlayout);

    ComboBox_Satzart = Element<QComboBox>(this, QStringLiteral("ComboBox_Satzart"));
    ComboBox_Satzart->addItems({QStringLiteral("Ein-/Zweifamilienhaus"), QStringLiteral("Wohnungseigentum"),
                                QStringLiteral("Mehrfamilienhaus"), QStringLiteral("Transaktionsanzahl"),
                                QStringLiteral("Abgabe aller Wohnimmobilien")});
    // no kind chosen at first: the clerk chooses what to deliver
    ComboBox_Satzart->setCurrentIndex(-1);
    ComboBox_Satzart->setMinimumWidth(220);
    spalten->addLayout(Reihe({new QLabel(QStringLiteral("Statistik der Kaufwerte für "), this), ComboBox_Satzart}));

    auto *felder = new QFormLayout;
    edtJahr = qz::officialstats::Jahresfeld(this);
    cbQuartal = qz::officialstats::Quartalsfeld(this);
    felder->addRow(QStringLiteral("Untersuchungsjahr:"),
                   Reihe({edtJahr, new QLabel(QStringLiteral("Quartal:"), this), cbQuartal}));
    edtRegJahr = qz::officialstats::Jahresfeld(this, QStringLiteral("edtRegJahr"));
    felder->addRow(QStringLiteral("Reg.-Jahr:"), edtRegJahr);
    // The helper also sets SpeedButton2 through its second argument, so it has to run before the
    // row below uses the button. Kennungsfeld and Laufzeilen fill their widget pointers in the
    // same way.
    EditBerichtseinheit = qz::officialstats::Berichtseinheitsfeld(this, SpeedButton2);
    felder->addRow(QStringLiteral("Berichtseinheit:"), Reihe({EditBerichtseinheit, SpeedButton2}));
    txtPLZ = Element<QLineEdit>(this, QStringLiteral("txtPLZ"));
    txtPLZ->setMaxLength(5);
    txtPLZ->setFixedWidth(60);
    felder->addRow(QStringLiteral("Postleitzahl"), txtPLZ);
    spalten->addLayout(felder);

    grpBox_TransSchaetzung = new QGroupBox(QStringLiteral("Transaktionsanzahl Schätzung (%)  "), this);
    grpBox_TransSchaetzung->setObjectName(QStringLiteral("grpBox_TransSchaetzung"));
    auto *raster = new QGridLayout(grpBox_TransSchaetzung);
    // Five pairs are the most a quarter needs, which is the case for quarter 1. The first edit has
    // no number in its name: i = 0 gives lb_Quatal1 and txtTranSchae, i = 1 gives lb_Quatal2 and
    // txtTranSchae2. They stay hidden until Setze_Schaetzungsfelder shows those that apply.
    for (int i = 0; i < 5; ++i) {
        lb_Quatal[i] = Element<QLabel>(grpBox_TransSchaetzung, QStringLiteral("lb_Quatal%1").arg(i + 1));
        txtTranSchae[i] =
            Element<QLineEdit>(grpBox_TransSchaetzung,
                               i == 0 ? QStringLiteral("txtTranSchae") : QStringLiteral("txtTranSchae%1").arg(i + 1));
        txtTranSchae[i]->setMaxLength(7);
        txtTranSchae[i]->setFixedWidth(70);
        raster->addWidget(lb_Quatal[i], 0, i);
        raster->addWidget(txtTranSchae[i], 1, i);
        lb_Quatal[i]->hide();
        txtTranSchae[i]->hide();
    }
    // digits and one decimal comma
    txtTranSchae[0]->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*,?[0-9]*")), txtTranSchae[0]));
    SpeedButton3 = qz::officialstats::Hilfeknopf(grpBox_TransSchaetzung, QStringLiteral("SpeedButton3"),
                                                 QStringLiteral("Transaktionsanzahl Schätzung Information"));
    raster->addWidget(SpeedButton3, 1, 5);
    raster->setColumnStretch(6, 1);
    spalten->addWidget(grpBox_TransSchaetzung);

    pnlGAAKennung = qz::officialstats::Kennungsfeld(this, cbGAAKennung);
    spalten->addWidget(pnlGAAKennung);

    cbGesperrteVertraege = Element<QCheckBox>(this, QStringLiteral("cbGesperrteVertraege"));
    cbGesperrteVertraege->setText(QStringLiteral("nur gesperrte Verträge ausgeben"));
    cbDifferenzdatenabgabe = Element<QCheckBox>(this, QStringLiteral("cbDifferenzdatenabgabe"));
    cbDifferenzdatenabgabe->setText(QStringLiteral("Differenzdatenabgabe aktivieren"));
    // Although hidden here, the box is still loaded in FormShow, passed to the export and stored
    // again, so it carries the setting through the dialog.
    cbDifferenzdatenabgabe->hide();
    CB_Testkennung = qz::officialstats::Testkennungsfeld(this);
    for (QCheckBox *c : {cbGesperrteVertraege, cbDifferenzdatenabgabe, CB_Testkennung})
        spalten->addWidget(c);

    qz::officialstats::Laufzeilen(spalten, this, QStringLiteral("Button2"), Button2, ProgressBar1);
    SpeedButton1 = qz::officialstats::Druckknopf(this);
    spalten->addLayout(Reihe({new QLabel(QStringLiteral(" Protokoll "), this), SpeedButton1}));
    Memo_Protokoll = qz::officialstats::Protokollfeld(this, 140);
    spalten->addWidget(Memo_Protokoll, 1);

    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();
    resize(600, 700);

    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Drucke_Protokoll(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton2); });
    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton2Click(SpeedButton3); });
    // The box reports its position from 0, while quarters count from 1.
    connect(cbQuartal, &QComboBox::currentIndexChanged, this, [this](int i) { Setze_Schaetzungsfelder(i + 1); });
    // Reacts to the finished year and not to each digit, because every update of the estimate
    // fields clears them.
    connect(edtJahr, &QLineEdit::editingFinished, this,
            [this] { Setze_Schaetzungsfelder(cbQuartal->currentIndex() + 1); });
}

void TForm_Statistik_Haeuserpreisindex::FormShow()
{
    TForm_StdDlg::FormShow();
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    // The year has to be set before the estimate fields are updated below, since they are left
    // alone while it is empty.
    edtJahr->setText(QString::number(QDate::currentDate().year()));
    cbGesperrteVertraege->setChecked(m.GetHPI_GesperrteVetraege());
    cbDifferenzdatenabgabe->setChecked(m.GetHPI_Differenzdatenabgabe());
    EditBerichtseinheit->setText(m.GetHPI_Berichtseinheit());
    // The answer is kept for Button2Click, which uses it to decide whether a committee code is
    // required and passed on.
    m_kennungenAktiv = qz::officialstats::Kennungen_Anzeigen(cbGAAKennung, pnlGAAKennung, m_dienste);
    // Called by hand, because setText does not emit editingFinished and the quarter may not have
    // changed.
    Setze_Schaetzungsfelder(cbQuartal->currentIndex() + 1);
}

// Shows one estimate field for each quarter that the chosen year and quarter call for, and labels
// it. Entries already typed are lost with each call.
void TForm_Statistik_Haeuserpreisindex::Setze_Schaetzungsfelder(int quartal)
{
    // Without a year no label can be formed, so the fields stay as they were.
    if (edtJahr->text().trimmed().isEmpty())
        return;
    const int jahr = edtJahr->text().trimmed().toInt();
    // All five are hidden and emptied first; otherwise an estimate typed for one quarter would
    // reappear under the label of another, or a field of the former choice would still be
    // exported.
    for (int i = 0; i < 5; ++i) {
        lb_Quatal[i]->hide();
        txtTranSchae[i]->hide();
        txtTranSchae[i]->clear();
    }
    QStringList titel;
    // The first quarter covers the whole previous year as well: for quarter 1 of 2024 the labels
    // are Q 1/2023, Q 2/2023, Q 3/2023, Q 4/2023 and Q 1/2024.
    if (quartal == 1) {
        for (int q = 1; q <= 4; ++q)
            titel << QStringLiteral("Q %1/%2").arg(q).arg(jahr - 1);
        titel << QStringLiteral("Q 1/%1").arg(jahr);
        grpBox_TransSchaetzung->setToolTip(
            QStringLiteral("Transaktionsanzahl Schätzung Q 1..4/%1 Q 1/%2").arg(jahr - 1).arg(jahr));
    } else {
        // Quarters 2 to 4 cover themselves and the quarter before, which lies in the same year:
        // quarter 3 of 2024 gives Q 2/2024 and Q 3/2024.
        titel << QStringLiteral("Q %1/%2").arg(quartal - 1).arg(jahr)
              << QStringLiteral("Q %1/%2").arg(quartal).arg(jahr);
        grpBox_TransSchaetzung->setToolTip(
            QStringLiteral("Transaktionsanzahl Schätzung Q %1 ..%2/%3").arg(quartal - 1).arg(quartal).arg(jahr));
    }
    // The list holds five or two labels, so the index stays within the five widget pairs.
    for (int i = 0; i < titel.size(); ++i) {
        lb_Quatal[i]->setText(titel[i]);
        lb_Quatal[i]->show();
        txtTranSchae[i]->show();
    }
}

// Copies the widgets into the input record, stops with a message if the export objects to it, and
// otherwise runs the export and passes the resulting id to the delivery offer.
void TForm_Statistik_Haeuserpreisindex::Button2Click()
{
    THPIExport::Eingaben e;
    e.Jahr = edtJahr->text();
    e.Quartal = cbQuartal->currentIndex() + 1;
    // Unlike the quarter, the kind is passed as the position from 0. It is -1 while none is
    // chosen, which is the state the dialog opens in.
    e.Satzart = ComboBox_Satzart->currentIndex();
    e.RegJahr = edtRegJahr->text();
    e.Berichtseinheit = EditBerichtseinheit->text();
    e.PLZ = txtPLZ->text();
    e.Gesperrte = cbGesperrteVertraege->isChecked();
    e.Differenz = cbDifferenzdatenabgabe->isChecked();
    // A tick counts only while the box can be seen, so a hidden box cannot mark a delivery as a
    // test.
    e.Testkennung = CB_Testkennung->isVisible() && CB_Testkennung->isChecked();
    // A code of -1 tells the export that no committee code is in use.
    e.GAA_Kennung = m_kennungenAktiv ? qz::officialstats::Gewaehlte_Kennung(cbGAAKennung) : -1;
    // The estimates are appended in label order, oldest quarter first, giving five entries for
    // quarter 1 and two for the others. An empty field still adds an empty text, so the positions
    // keep matching the quarters. isHidden asks for the field's own state and does not depend on
    // the dialog being on screen.
    for (QLineEdit *s : txtTranSchae)
        if (!s->isHidden())
            e.Schaetzungen << s->text();
    // The last argument says whether the code question is settled: true when codes are not in use
    // or when one is selected.
    const QString fehler =
        THPIExport::Pruefe_Eingaben(e, m_kennungenAktiv, !m_kennungenAktiv || cbGAAKennung->currentIndex() >= 0);
    if (!fehler.isEmpty()) {
        qz::MessageDlg(fehler, qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    ProgressBar1->setValue(0);
    THPIExport lauf(m_modul, m_dienste.Datenbank, m_dienste.Einstellungen.Modulspezifische_Einstellungen());
    // A progress bar with the range 0 to 0 shows a busy animation instead of a value, so an export
    // with nothing to do gets a maximum of 1.
    lauf.Fortschritt_Maximum = [this](int n) {
        ProgressBar1->setMaximum(std::max(n, 1));
        ProgressBar1->setValue(0);
        // Lets the bar repaint during the run. User input is held back, so a second click on the
        // button cannot start another export inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    lauf.Fortschritt_Schritt = qz::officialstats::Fortschrittsschritt(ProgressBar1);
    // The export runs inside the helper, which is also given the memo and the protocol of the run;
    // the lambda reduces the result to the id that is needed afterwards.
    const int id = qz::officialstats::Export_Ausfuehren(Memo_Protokoll, lauf.Protokoll,
                                                        [&] { return lauf.Ausfuehren(e).Core_ID; });
    qz::officialstats::Lieferung_Anbieten(id, Core_Oeffnen);
}

// Serves both help buttons: SpeedButton2 opens the text on the reporting unit, any other button
// the one on the estimates.
void TForm_Statistik_Haeuserpreisindex::SpeedButton2Click(QToolButton *knopf)
{
    qz::officialstats::PDF_Oeffnen(m_dienste.Einstellungen.Modulspezifische_Einstellungen().Pfad_Textvorlagen,
                                   knopf == SpeedButton2 ? QStringLiteral("HPI_Berichtseinheit.pdf")
                                                         : QStringLiteral("HPI_Transaktionanzahl_schaetzung.pdf"));
}

// Prints what the memo shows at this moment, one entry per line; an empty memo still gives one
// empty line.
void TForm_Statistik_Haeuserpreisindex::Drucke_Protokoll(QPrinter *ziel)
{
    qz::officialstats::Protokoll_Drucken(this, ziel, QStringLiteral("Häuserpreisindex"),
                                         Memo_Protokoll->toPlainText().split(QLatin1Char('\n')));
}

// Writes back the same three settings that FormShow reads. Year, quarter, postcode and estimates
// are not stored here.
void TForm_Statistik_Haeuserpreisindex::Button_OKClick()
{
    TModulspezifische_Einstellungen &m = m_dienste.Einstellungen.Modulspezifische_Einstellungen();
    m.SetHPI_GesperrteVetraege(cbGesperrteVertraege->isChecked());
    m.SetHPI_Differenzdatenabgabe(cbDifferenzdatenabgabe->isChecked());
    m.SetHPI_Berichtseinheit(EditBerichtseinheit->text());
}

// QDialog ends through done both when accepted and when rejected, so this one place covers every
// way out. Settings are stored only on acceptance, and closing the window with Escape leaves them
// as they were.
void TForm_Statistik_Haeuserpreisindex::done(int r)
{
    if (r == QDialog::Accepted)
        Button_OKClick();
    TForm_StdDlg::done(r);
}
