#include "landvalues/ui/tform_irw_faktor.h"

#include "core/db_utils.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/nachschlagetabellen.h"
#include "lookup/ui/tnachschlagetabellenf.h"
#include "platform/data/dataset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

std::function<bool(QWidget *, QString &, int &, int &)> TForm_IRW_Faktor::Formelassistent;

TForm_IRW_Faktor::TForm_IRW_Faktor(qz::data::DataSet &Arten, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_arten(Arten)
{
    setObjectName(QStringLiteral("Form_IRW_Faktor"));
    setWindowTitle(QStringLiteral("Faktor-Umrechnung"));
    setProperty("HelpContext", 50370);
    if (TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen())
        Ordner = m->Pfad_Nachschlagetabellen;
    auto *flaeche = new QWidget(this);
    auto *l = new QVBoxLayout(flaeche);
    auto *art = new QHBoxLayout;
    RadioButton4 = new QRadioButton(QStringLiteral("&individuell"), flaeche);
    RadioButton4->setObjectName(QStringLiteral("RadioButton4"));
    RadioButton5 = new QRadioButton(QStringLiteral("&Nachschlagetabelle"), flaeche);
    RadioButton5->setObjectName(QStringLiteral("RadioButton5"));
    auto *tabelle = new QToolButton(flaeche);
    tabelle->setObjectName(QStringLiteral("SpeedButton1"));
    tabelle->setText(QStringLiteral("..."));
    tabelle->setToolTip(QStringLiteral("Nachschlagetabelle anzeigen"));
    art->addWidget(RadioButton4);
    art->addWidget(RadioButton5);
    art->addWidget(tabelle);
    art->addStretch(1);
    l->addLayout(art);

    Panel_Formel = new QFrame(flaeche);
    Panel_Formel->setObjectName(QStringLiteral("Panel_Formel"));
    auto *pf = new QHBoxLayout(Panel_Formel);
    pf->addWidget(new QLabel(QStringLiteral("f(x)="), Panel_Formel));
    Edit_Formel = new QLineEdit(Panel_Formel);
    Edit_Formel->setObjectName(QStringLiteral("Edit_Formel"));
    Edit_Formel->setReadOnly(true);
    Edit_Formel->setMinimumWidth(300);
    pf->addWidget(Edit_Formel, 1);
    auto *assistent = new QToolButton(Panel_Formel);
    assistent->setObjectName(QStringLiteral("SB_FormelAss1"));
    assistent->setText(QStringLiteral("f(x)"));
    assistent->setToolTip(QStringLiteral("Vergleichswertfunktionen"));
    pf->addWidget(assistent);
    l->addWidget(Panel_Formel);

    Panel_Tabelle = new QFrame(flaeche);
    Panel_Tabelle->setObjectName(QStringLiteral("Panel_Tabelle"));
    auto *pt = new QFormLayout(Panel_Tabelle);
    ComboBox23 = new QComboBox(Panel_Tabelle);
    ComboBox23->setObjectName(QStringLiteral("ComboBox23"));
    ComboBox_Gruppe = new QComboBox(Panel_Tabelle);
    ComboBox_Gruppe->setObjectName(QStringLiteral("ComboBox_Gruppe"));
    for (QComboBox *c : {ComboBox23, ComboBox_Gruppe})
        c->setMinimumWidth(260);
    pt->addRow(QStringLiteral("Quelle:"), ComboBox23);
    pt->addRow(QStringLiteral("Gruppe:"), ComboBox_Gruppe);
    auto *werte = new QHBoxLayout;
    RBNum = new QRadioButton(QStringLiteral("&nummerisch"), Panel_Tabelle);
    RBNum->setObjectName(QStringLiteral("RBNum"));
    RBAlpha = new QRadioButton(QStringLiteral("&alphanummerisch"), Panel_Tabelle);
    RBAlpha->setObjectName(QStringLiteral("RBAlpha"));
    CB_Datumswert = new QCheckBox(QStringLiteral("Datumswert"), Panel_Tabelle);
    CB_Datumswert->setObjectName(QStringLiteral("CB_Datumswert"));
    werte->addWidget(RBNum);
    werte->addWidget(RBAlpha);
    werte->addWidget(CB_Datumswert);
    werte->addStretch(1);
    pt->addRow(werte);
    l->addWidget(Panel_Tabelle);
    l->addStretch(1);
    Hauptlayout->insertWidget(0, flaeche, 1);
    auto *gruppe1 = new QButtonGroup(this);
    gruppe1->addButton(RadioButton4);
    gruppe1->addButton(RadioButton5);
    auto *gruppe2 = new QButtonGroup(this);
    gruppe2->addButton(RBNum);
    gruppe2->addButton(RBAlpha);

    connect(RadioButton4, &QRadioButton::toggled, this, &TForm_IRW_Faktor::Setze_Sichtbarkeit);
    connect(RBNum, &QRadioButton::toggled, this, [this] {
        Fuelle_Quellen();
        Fuelle_Gruppen();
    });
    connect(ComboBox23, &QComboBox::currentIndexChanged, this, [this] { Fuelle_Gruppen(); });
    connect(assistent, &QToolButton::clicked, this, [this] {
        if (!Formelassistent) {
            qz::Funktion_Nicht_Verfuegbar();
            return;
        }
        QString formel = Edit_Formel->text();
        if (Formelassistent(this, formel, Stellen, Runden))
            Edit_Formel->setText(formel);
    });
    connect(tabelle, &QToolButton::clicked, this, [this] {
        QString wert;
        Wert_aus_Nachschlagetabelle_Waehlen(this, Ordner, Tabellenart(), ComboBox23->currentText(), wert,
                                            ComboBox_Gruppe->currentText());
    });
}

QString TForm_IRW_Faktor::Spalte(const char *Endung) const
{
    return QStringLiteral("M%1").arg(Merkmal) + QString::fromLatin1(Endung);
}

void TForm_IRW_Faktor::Setze_Sichtbarkeit()
{
    Panel_Tabelle->setVisible(RadioButton5->isChecked());
    Panel_Formel->setVisible(!RadioButton5->isChecked());
}

QString TForm_IRW_Faktor::Tabellenart() const
{
    return RBNum->isChecked() ? QStringLiteral("Vergleichswerte nummerisch")
                              : QStringLiteral("Vergleichswerte alphanummerisch");
}

void TForm_IRW_Faktor::Fuelle_Quellen()
{
    QStringList quellen;
    if (!Ordner.isEmpty())
        Lese_Quellen_der_Nachschlagetabelle(Ordner, Tabellenart(), quellen);
    QSignalBlocker sperre(ComboBox23);
    ComboBox23->clear();
    ComboBox23->addItems(quellen);
    ComboBox23->setCurrentIndex(-1);
}

void TForm_IRW_Faktor::Fuelle_Gruppen()
{
    QStringList gruppen;
    if (!Ordner.isEmpty() && ComboBox23->currentIndex() >= 0)
        Lese_Gruppen_der_Nachschlagetabelle(Ordner, Tabellenart(), ComboBox23->currentText(), gruppen);
    ComboBox_Gruppe->clear();
    ComboBox_Gruppe->addItems(gruppen);
    ComboBox_Gruppe->setCurrentIndex(-1);
}

void TForm_IRW_Faktor::FormShow()
{
    TForm_StdDlg::FormShow();
    const qz::data::Field &art = m_arten.fieldByName(Spalte("_ART"));
    (!art.isNull() && art.asInteger() == 1 ? RadioButton5 : RadioButton4)->setChecked(true);
    Setze_Sichtbarkeit();
    const qz::data::Field &nsl = m_arten.fieldByName(Spalte("_NSL"));
    const bool num = !nsl.isNull() && nsl.asInteger() == 1;
    {
        QSignalBlocker sperre(RBNum);
        (num ? RBNum : RBAlpha)->setChecked(true);
    }
    const qz::data::Field &datum = m_arten.fieldByName(Spalte("_DATUMSWERT"));
    CB_Datumswert->setChecked(num && !datum.isNull() && datum.asInteger() == 1);
    Fuelle_Quellen();
    const qz::data::Field &quelle = m_arten.fieldByName(Spalte("_QUELLE"));
    if (!quelle.isNull())
        ComboBox23->setCurrentIndex(ComboBox23->findText(quelle.asString()));
    Fuelle_Gruppen();
    const qz::data::Field &gruppe = m_arten.fieldByName(Spalte("_GRUPPE"));
    if (!gruppe.isNull())
        ComboBox_Gruppe->setCurrentIndex(ComboBox_Gruppe->findText(gruppe.asString()));
    Edit_Formel->setText(m_arten.fieldByName(Spalte("_FORMEL")).asString());
    Stellen = m_arten.fieldByName(Spalte("_STELLENRUNDEN")).asInteger();
    Runden = m_arten.fieldByName(Spalte("_CBRUNDEN")).asInteger();
}

void TForm_IRW_Faktor::done(int r)
{
    if (r == QDialog::Accepted) {
        bool gut = false;
        Fehler_Anzeigen([&] {
            Edit_DataSet(m_arten);
            m_arten.fieldByName(Spalte("_ART")).setAsInteger(RadioButton5->isChecked() ? 1 : 2);
            m_arten.fieldByName(Spalte("_NSL")).setAsInteger(RBNum->isChecked() ? 1 : 2);
            m_arten.fieldByName(Spalte("_DATUMSWERT")).setAsInteger(CB_Datumswert->isChecked() ? 1 : 0);
            m_arten.fieldByName(Spalte("_GRUPPE"))
                .setAsString(ComboBox_Gruppe->currentIndex() >= 0 ? ComboBox_Gruppe->currentText() : QString());
            m_arten.fieldByName(Spalte("_QUELLE"))
                .setAsString(ComboBox23->currentIndex() >= 0 ? ComboBox23->currentText() : QString());
            m_arten.fieldByName(Spalte("_FORMEL")).setAsString(Edit_Formel->text());
            m_arten.fieldByName(Spalte("_CBRUNDEN")).setAsInteger(Runden);
            m_arten.fieldByName(Spalte("_STELLENRUNDEN")).setAsInteger(Stellen);
            Post_DataSet(m_arten);
            gut = true;
        });
        if (!gut)
            return;
    }
    TForm_StdDlg::done(r);
}
