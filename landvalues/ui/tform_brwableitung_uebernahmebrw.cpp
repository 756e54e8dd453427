/*
 * Lets the clerk check zones in a tree and start their transfer, with a development stage and an
 * overwrite switch as the settings. The window mostly hands values on: m_uebernahme fills m_baum,
 * m_ansicht presents that tree as a Qt model to the view, and the run reports back through the
 * callbacks set in the constructor. The caller sets Stichtag, calls Uebernimm_Schritte and then
 * Zeigen; FormShow loads the stages, and the start button leads to Datenuebernahme_Starten.
 */
#include "landvalues/ui/tform_brwableitung_uebernahmebrw.h"

#include "core/dialogs.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwuebernahme.h"
#include "landvalues/ui/brwbaumansicht.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>

using namespace qz::brw;

// m_uebernahme works on *m_baum. The header declares m_baum first, so the tree exists when the
// transfer object is built and outlives it; keep that order.
TForm_BRWAbleitung_UebernahmeBRW::TForm_BRWAbleitung_UebernahmeBRW(TDM_Datenbanken &Datenbanken, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_baum(std::make_unique<BRWAbleitungsbaum>(TBRWUebernahme::kSpalten))
    , m_uebernahme(std::make_unique<TBRWUebernahme>(*m_baum, Datenbanken))
{
    setObjectName(QStringLiteral("Form_BRWAbleitung_UebernahmeBRW"));
    setWindowTitle(QStringLiteral("Übernahme in die Bodenrichtwertliste"));
    setProperty("HelpContext", 1300110);
    Button_OK->setText(QStringLiteral("S&chließen"));
    Button_Cancel->hide();

    m_ansicht = new BRWBaumAnsicht(*m_baum, this);
    // A node can be checked only if it carries TSchritt6NodeData.
    m_ansicht->Markierbar = [](const BRWKnoten &k) { return k.Daten_als<TSchritt6NodeData>() != nullptr; };
    VirtualStringTreeUebernahme = new QTreeView(this);
    VirtualStringTreeUebernahme->setObjectName(QStringLiteral("VirtualStringTreeUebernahme"));
    VirtualStringTreeUebernahme->setModel(m_ansicht);
    VirtualStringTreeUebernahme->setMinimumSize(640, 300);
    // The sections exist only once the model is set, so the widths must follow setModel.
    VirtualStringTreeUebernahme->header()->setSectionResizeMode(QHeaderView::Interactive);
    VirtualStringTreeUebernahme->header()->resizeSection(0, 140);
    VirtualStringTreeUebernahme->header()->resizeSection(1, 120);
    VirtualStringTreeUebernahme->header()->resizeSection(2, 180);
    VirtualStringTreeUebernahme->header()->setStretchLastSection(true);

    auto *leiste = new QWidget(this);
    auto *zeile = new QHBoxLayout(leiste);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(QStringLiteral("Entwicklungsstufe"), leiste);
    label->setObjectName(QStringLiteral("Label_Entwicklungsstufe"));
    ComboBox_Entwicklungsstufe = new QComboBox(leiste);
    ComboBox_Entwicklungsstufe->setObjectName(QStringLiteral("ComboBox_Entwicklungsstufe"));
    ComboBox_Entwicklungsstufe->setMinimumWidth(220);
    label->setBuddy(ComboBox_Entwicklungsstufe);
    CheckBox_Ueberschreiben = new QCheckBox(QStringLiteral("Bestehende BRW-Definitionen überschreiben"), leiste);
    CheckBox_Ueberschreiben->setObjectName(QStringLiteral("CheckBox_Ueberschreiben"));
    CheckBox_Ueberschreiben->setChecked(true);
    Button_Start = new QPushButton(QStringLiteral("Datenübernahme starten"), leiste);
    Button_Start->setObjectName(QStringLiteral("Button_Start"));
    zeile->addWidget(label);
    zeile->addWidget(ComboBox_Entwicklungsstufe);
    zeile->addSpacing(12);
    zeile->addWidget(CheckBox_Ueberschreiben);
    zeile->addStretch(1);
    zeile->addWidget(Button_Start);
    Hauptlayout->insertWidget(0, VirtualStringTreeUebernahme, 1);
    Hauptlayout->insertWidget(1, leiste);

    m_uebernahme->Information = [](const QString &t) {
        qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok);
    };
    // m_warten owns the wait window from here until Fortschritt_Ende resets it.
    m_uebernahme->Rueckmeldung.Fortschritt_Start = [this](const QString &t, int) {
        m_warten = qz::Dialogs::current().showWait(t);
    };
    m_uebernahme->Rueckmeldung.Fortschritt_Ende = [this] { m_warten.reset(); };
    connect(Button_Start, &QPushButton::clicked, this,
            [this] { Fehler_Anzeigen([this] { Datenuebernahme_Starten(); }); });
}

// Defined here because the unique_ptr members need complete types for their deletion, and the
// header only declares them.
TForm_BRWAbleitung_UebernahmeBRW::~TForm_BRWAbleitung_UebernahmeBRW() = default;

void TForm_BRWAbleitung_UebernahmeBRW::Uebernimm_Schritte(const BRWAbleitungsbaum &Schritt2,
                                                          const BRWAbleitungsbaum &Schritt5)
{
    m_uebernahme->Uebernimm_Schritte(Schritt2, Schritt5);
    // expandAll works on the rows present at the call, so it has to follow the filling.
    VirtualStringTreeUebernahme->expandAll();
}

int TForm_BRWAbleitung_UebernahmeBRW::Zeigen()
{
    // A default QDate is invalid, so a caller that forgot Stichtag gets Rejected, the same code as
    // a cancelled dialog.
    if (!Stichtag.isValid()) {
        qz::MessageDlg(QStringLiteral("Stichtag wurde nicht gesetzt."), qz::MessageType::Error, qz::DialogButton::Ok);
        return QDialog::Rejected;
    }
    return exec();
}

void TForm_BRWAbleitung_UebernahmeBRW::FormShow()
{
    TForm_StdDlg::FormShow();
    m_uebernahme->Stichtag = Stichtag;
    ComboBox_Entwicklungsstufe->clear();
    ComboBox_Entwicklungsstufe->addItems(m_uebernahme->Lade_Entwicklungsstufen());
    // A new show starts again at the first stage; -1 stands for an empty list and reaches
    // Datenuebernahme as it is.
    ComboBox_Entwicklungsstufe->setCurrentIndex(ComboBox_Entwicklungsstufe->count() > 0 ? 0 : -1);
}

void TForm_BRWAbleitung_UebernahmeBRW::Datenuebernahme_Starten()
{
    // Stichtag is a public field and may have changed since FormShow, so it is copied again for
    // the run.
    m_uebernahme->Stichtag = Stichtag;
    // The hidden button keeps a second click out while the run works. The guard brings it back and
    // repaints the tree when the function is left, by an exception too.
    Button_Start->hide();
    const auto wieder = qScopeGuard([this] {
        Button_Start->show();
        VirtualStringTreeUebernahme->viewport()->update();
    });
    m_uebernahme->Datenuebernahme(ComboBox_Entwicklungsstufe->currentIndex(), CheckBox_Ueberschreiben->isChecked());
}
