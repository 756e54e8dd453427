/*
 * Carries a criteria window from its layout to the start of the report, with the derived window
 * supplying its own fields. A derived constructor adds them with Zeile() and Datum() and then
 * calls Abschliessen(), which appends the shared rows and loads the committees. FormShow then
 * selects the preset committee and sets the focus. OK ends in done(), which runs the checks,
 * starts the report and decides whether the window closes.
 */
#include "officialstats/ui/tform_statistikkriterien.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/mainwindowlink.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "documents/ui/tform_texterzeugung_rtf.h"
#include "officialstats/ui/gaa_kennungen.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tbmdateedit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TForm_Statistikkriterien::TForm_Statistikkriterien(qz::Dienste &dienste, int suchart, bool bedingtVorgabe,
                                                   bool schliessen, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dienste(dienste)
    , m_suchart(suchart)
    , m_schliessen(schliessen)
{
    // The radio buttons and the committee list are created here but get their rows only in
    // Abschliessen(), so that the fields of the derived window come above them.
    auto *flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Panel_Kriterien"));
    Felder = new QFormLayout(flaeche);
    Felder->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    Hauptlayout->insertWidget(0, flaeche, 1);
    rbGeeignetJa = new QRadioButton(QStringLiteral("geeignet = ja"), this);
    rbGeeignetJa->setObjectName(QStringLiteral("rbGeeignetJa"));
    rbGeeignetJaBedingt = new QRadioButton(QStringLiteral("geeignet = ja oder bedingt"), this);
    rbGeeignetJaBedingt->setObjectName(QStringLiteral("rbGeeignetJaBedingt"));
    (bedingtVorgabe ? rbGeeignetJaBedingt : rbGeeignetJa)->setChecked(true);
    cbGAAKennung = new QComboBox(this);
    cbGAAKennung->setObjectName(QStringLiteral("cbGAAKennung"));
    cbGAAKennung->setMinimumWidth(260);
}

QLineEdit *TForm_Statistikkriterien::Zeile(const QString &name, const QString &beschriftung, int breite)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMinimumWidth(breite);
    Felder->addRow(beschriftung, e);
    // The first line field created takes the focus in FormShow, so the order of the Zeile() calls
    // in a derived constructor matters.
    if (!m_erstes)
        m_erstes = e;
    return e;
}

TBmDateEdit *TForm_Statistikkriterien::Datum(const QString &name, const QString &beschriftung)
{
    auto *e = new TBmDateEdit(this);
    e->setObjectName(name);
    e->setMinimumWidth(120);
    Felder->addRow(beschriftung, e);
    // a date field with the focus shows its digits for typing ("01012026"):
    // the window opens with the focus on the first other field, so that
    // its preset dates read as dates ("01.01.2026")
    return e;
}

void TForm_Statistikkriterien::Abschliessen()
{
    auto *geeignet = new QGroupBox(QStringLiteral("Eignung der Kaufverträge"), this);
    geeignet->setObjectName(QStringLiteral("GB_Geeignet"));
    auto *gl = new QHBoxLayout(geeignet);
    gl->addWidget(rbGeeignetJa);
    gl->addWidget(rbGeeignetJaBedingt);
    gl->addStretch(1);
    Felder->addRow(geeignet);
    // Sets m_kennungenAktiv, so it has to come before the test below; until then the committee
    // codes count as not in use.
    Kennungen_Laden();
    // Without committee codes the list gets no row and is hidden, since a child widget outside the
    // layout would otherwise show in the corner of the window.
    if (m_kennungenAktiv)
        Felder->addRow(QStringLiteral("Gutachterausschusskennung"), cbGAAKennung);
    else
        cbGAAKennung->setVisible(false);
}

void TForm_Statistikkriterien::Kennungen_Laden()
{
    m_kennungenAktiv = m_dienste.Anmeldung.GAA_Kennung_Aktiv();
    if (!m_kennungenAktiv)
        return;
    Fehler_Anzeigen([this] {
        auto q = m_dienste.Datenbank.Create_IBQuery();
        q->sql() << QStringLiteral("SELECT ID, BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG ORDER BY SORT_ORDER, BEZ");
        q->open();
        for (; !q->eof(); q->next())
            cbGAAKennung->addItem(q->fieldByName(QStringLiteral("BEZ")).asString(),
                                  q->fieldByName(QStringLiteral("ID")).asInteger());
        q->close();
        // A combo box selects its first entry by itself when it is filled. Resetting the index
        // makes the user choose a committee, and Kennung() returns -1 until then.
        cbGAAKennung->setCurrentIndex(-1);
    });
}

int TForm_Statistikkriterien::Kennung() const
{
    if (!m_kennungenAktiv || cbGAAKennung->currentIndex() < 0)
        return -1;
    return cbGAAKennung->currentData().toInt();
}

bool TForm_Statistikkriterien::Kennung_Pruefen()
{
    return qz::officialstats::Kennung_Gewaehlt(cbGAAKennung, m_kennungenAktiv);
}

bool TForm_Statistikkriterien::Bericht_Starten()
{
    if (!Kennung_Pruefen())
        return false;
    // Declared outside the try block so that only the creation of the dialog is covered by the
    // catch; exceptions from exec() are not turned into a message here.
    std::unique_ptr<TForm_Texterzeugung_RTF> d;
    try {
        d = TForm_Texterzeugung_RTF::Create_Statistikbericht(this, m_suchart, Kennung());
    } catch (const qz::Exception &e) {
        qz::ShowMessage(e.message());
        return false;
    }
    d->exec();
    return true;
}

void TForm_Statistikkriterien::Voreinstellung_Waehlen(const QString &name)
{
    // An empty name returns early and leaves the current choice as it is.
    if (!m_kennungenAktiv || name.isEmpty())
        return;
    // Compares the displayed names, so a preset "nord" selects "Nord". With equal names the first
    // in list order wins.
    for (int i = 0; i < cbGAAKennung->count(); ++i)
        if (cbGAAKennung->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            cbGAAKennung->setCurrentIndex(i);
            return;
        }
    throw qz::Exception(QStringLiteral("Voreingestellter Gutachterausschuss \"") + name
                        + QStringLiteral("\" ist keine gültige Gutachterausschusskennung!"));
}

void TForm_Statistikkriterien::FormShow()
{
    TForm_StdDlg::FormShow();
    if (TModulspezifische_Einstellungen *m = qz::MainWindowLink::current().Modulspezifische_Einstellungen()) {
        try {
            Voreinstellung_Waehlen(m->GetErfassung_GAAKennung());
        } catch (const qz::Exception &e) {
            // the window is not shown with a committee that does not exist
            qz::MessageDlg(e.message(), qz::MessageType::Error, qz::DialogButton::Ok);
            // Queued so that the rejection runs from the event loop after this call has returned,
            // not in the middle of showing the window. The FormShow of a derived class still runs
            // to its end before that.
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
            return;
        }
    }
    if (m_erstes)
        m_erstes->setFocus();
}

void TForm_Statistikkriterien::done(int r)
{
    // The order counts: the window's own checks come first, the report starts only if they pass,
    // and m_schliessen is looked at last. With m_schliessen false the report has run by then and
    // the window stays open. Any result other than Accepted, such as cancelling, closes without
    // checks.
    if (r == QDialog::Accepted && (!Eingaben_Pruefen() || !Bericht_Starten() || !m_schliessen))
        return;
    TForm_StdDlg::done(r);
}
