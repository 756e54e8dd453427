/*
 * Builds and runs the common part of the two Rhineland-Palatinate dialogs, while a derived class
 * supplies the file name and the export itself. Vorbereiten fills the committee list once and
 * remembers its result, and FormShow sets the current year and refreshes the name. Button2Click
 * checks committee and record kind, refreshes the name again and hands the protocol list to
 * Ausgabe_Erstellen.
 */
#include "officialstats/ui/tform_statistik_rlp.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "officialstats/ui/dialogbau.h"
#include "officialstats/ui/exportlauf.h"
#include "officialstats/ui/gaa_kennungen.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qz::officialstats::Element;
using qz::officialstats::Reihe;

// The order of satzarten matters: a derived class works with the index in ComboBox_Satzart, not
// with the text. Both references are kept, so they must outlive the dialog.
TForm_Statistik_RLP::TForm_Statistik_RLP(QWidget *owner, qz::Dienste &dienste, TdmDBXStatistischeLandesaemter &modul,
                                         const QStringList &satzarten)
    : TForm_StdSuchForm(owner)
    , m_dienste(dienste)
    , m_modul(modul)
{
    QVBoxLayout *spalten = qz::officialstats::Flaeche(this, Hauptlayout);

    auto *zeitraum = new QGroupBox(QStringLiteral(" Berichtszeitraum "), this);
    auto *zf = new QFormLayout(zeitraum);
    edtJahr = qz::officialstats::Jahresfeld(this);
    zf->addRow(QStringLiteral("Untersuchungsjahr:"), Reihe({edtJahr}));
    cbQuartal = qz::officialstats::Quartalsfeld(this);
    zf->addRow(QStringLiteral("Quartal"), Reihe({cbQuartal}));
    spalten->addWidget(zeitraum);

    ComboBox_Satzart = Element<QComboBox>(this, QStringLiteral("ComboBox_Satzart"));
    // Filled before the signals are connected: the first item moves the index from -1 to 0, and a
    // connected slot would then call the pure virtual Ermittle_Dateiname from within this
    // constructor.
    ComboBox_Satzart->addItems(satzarten);
    spalten->addLayout(Reihe({new QLabel(QStringLiteral("Satzart"), this), ComboBox_Satzart}));

    m_eigene = new QVBoxLayout;
    // Still empty here; what a derived constructor adds to it appears between record kind and
    // committee.
    spalten->addLayout(m_eigene);

    pnlGAAKennung = qz::officialstats::Kennungsfeld(this, cbGAAKennung);
    pnlGAAKennung->hide();
    spalten->addWidget(pnlGAAKennung);

    Edit_DateiName = Element<QLineEdit>(this, QStringLiteral("Edit_DateiName"));
    Edit_DateiName->setEnabled(false);
    Edit_DateiName->setMinimumWidth(420);
    spalten->addLayout(Reihe({new QLabel(QStringLiteral("Dateiname "), this), Edit_DateiName}));

    Button2 = Element<QPushButton>(this, QStringLiteral("Button2"));
    Button2->setText(QStringLiteral("Ausgabedatei erstellen"));
    spalten->addLayout(Reihe({Button2}));
    spalten->addWidget(new QLabel(QStringLiteral("Protokoll"), this));
    Memo_Protokoll = qz::officialstats::Protokollfeld(this, 140);
    spalten->addWidget(Memo_Protokoll, 1);

    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_OK->setDefault(true);
    Button_Cancel->hide();
    Bb_Zuruecksetzen->hide();
    resize(620, 520);

    // the name follows the year as it is typed (and at the run)
    connect(edtJahr, &QLineEdit::textChanged, this, [this] { ComboBox_SatzartChange(); });
    connect(cbQuartal, &QComboBox::currentIndexChanged, this, [this] { ComboBox_SatzartChange(); });
    connect(ComboBox_Satzart, &QComboBox::currentIndexChanged, this, [this] { ComboBox_SatzartChange(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TForm_Statistik_RLP::Vorbereiten()
{
    // FormShow calls this too, so a later call returns the first result, a failure included, and
    // leaves the chosen committee alone.
    if (m_vorbereitet)
        return m_vorbereitetOk;
    m_vorbereitet = true;
    m_kennungenAktiv = qz::officialstats::Kennungen_Anzeigen(cbGAAKennung, pnlGAAKennung, m_dienste);
    // Without committee codes there is nothing to preset, and the dialog may open.
    m_vorbereitetOk = !m_kennungenAktiv || qz::officialstats::Vorgabe_Waehlen(cbGAAKennung, m_dienste);
    return m_vorbereitetOk;
}

void TForm_Statistik_RLP::FormShow()
{
    TForm_StdSuchForm::FormShow();
    Vorbereiten();
    edtJahr->setText(QString::number(QDate::currentDate().year()));
    // Needed although setText signals: on a second show the year is often unchanged, and then
    // textChanged is not emitted.
    ComboBox_SatzartChange();
    edtJahr->setFocus();
}

void TForm_Statistik_RLP::ComboBox_SatzartChange()
{
    Edit_DateiName->setText(Ermittle_Dateiname());
}

void TForm_Statistik_RLP::Button2Click()
{
    if (!qz::officialstats::Kennung_Gewaehlt(cbGAAKennung, m_kennungenAktiv))
        return;
    Button2->setEnabled(false);
    // Enables the button again on every way out, the early return and an exception included.
    struct Freigeben {
        QPushButton *b;
        ~Freigeben() { b->setEnabled(true); }
    } freigeben {Button2};
    if (ComboBox_Satzart->currentIndex() < 0) {
        qz::MessageDlg(m_keineSatzart, qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    ComboBox_SatzartChange();
    // -1 tells the export that no committee codes are in use.
    const int kennung = m_kennungenAktiv ? qz::officialstats::Gewaehlte_Kennung(cbGAAKennung) : -1;
    QStringList protokoll = qz::officialstats::Bisheriges_Protokoll(Memo_Protokoll);
    // Helper and run share one list, so lines written before an error are kept.
    qz::officialstats::Export_Ausfuehren(Memo_Protokoll, protokoll, [&] {
        Ausgabe_Erstellen(kennung, protokoll);
        return 0;
    });
}
