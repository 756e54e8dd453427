#include "landindex/ui/tform_lage_faktor.h"

#include "core/db_utils.h"
#include "core/dienste.h"
#include "landindex/lagefaktor.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TForm_Lage_Faktor::TForm_Lage_Faktor(qz::Dienste &Dienste, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_vertrag(Dienste.Vertrag)
{
    setObjectName(QStringLiteral("Form_Lage_Faktor"));
    setWindowTitle(QStringLiteral("Anpassungsfaktor an die Lage"));
    auto *flaeche = new QWidget(this);
    auto *r = new QGridLayout(flaeche);
    const std::pair<const char *, const char *> zeilen[] = {{"LAGE_RELATIV_TXT", "LAGE_RELATIV_FAKT"},
                                                            {"LAGE_HIMMEL_TXT", "LAGE_HIMMEL_FAKT"},
                                                            {"LAGE_ERSCHLIESS_TXT", "LAGE_ERSCHLIESS_FAKT"},
                                                            {"LAGE_SONSTIGE_TXT", "LAGE_SONSTIGE_FAKT"}};
    const char *const captions[] = {
        "relativ in der BRW-Zone:", "zur Himmelsrichtung:", "im Erschließungssystem:", "Sonstige:"};
    int zeile = 0;
    qz::data::DataSource *land = &m_vertrag.Quelle(qz::Vertragsmenge::UnbebautesBaureifesLand);
    for (const auto &[text, faktor] : zeilen) {
        r->addWidget(new QLabel(QString::fromUtf8(captions[zeile]), flaeche), zeile, 0);
        for (int s = 0; s < 2; ++s) {
            auto *e = new TQZ_DBEdit(flaeche);
            const QString feld = QString::fromLatin1(s == 0 ? text : faktor);
            e->setObjectName(QStringLiteral("DBEdit_") + feld);
            e->SetDataSource(land);
            e->SetDataField(feld);
            if (s == 1)
                connect(e, &QLineEdit::editingFinished, this, [this] { Anzeigen(); });
            r->addWidget(e, zeile, 1 + s);
        }
        ++zeile;
    }
    r->addWidget(new QLabel(QStringLiteral("Produkt:"), flaeche), zeile, 0);
    Edit_Produkt = new QLineEdit(flaeche);
    Edit_Produkt->setObjectName(QStringLiteral("Edit_Produkt"));
    Edit_Produkt->setReadOnly(true);
    r->addWidget(Edit_Produkt, zeile++, 2);
    Label_Anpassung = new QLabel(QStringLiteral("-> Anpassungsfaktor"), flaeche);
    Edit_Anpassung = new QLineEdit(flaeche);
    Edit_Anpassung->setObjectName(QStringLiteral("Edit_Anpassung"));
    Edit_Anpassung->setReadOnly(true);
    r->addWidget(Label_Anpassung, zeile, 0);
    r->addWidget(Edit_Anpassung, zeile++, 2);
    Hauptlayout->insertWidget(0, flaeche, 1);
}

void TForm_Lage_Faktor::Anzeigen()
{
    const bool nurLesen = m_vertrag.Get_Read_Only();
    const qz::landindex::Lagefaktor_Anzeige a =
        qz::landindex::Lagefaktor_Anzeige_von(m_vertrag.Land(), Modus, nurLesen);
    Edit_Produkt->setText(a.Produkt);
    Label_Anpassung->setVisible(a.Anpassung_Sichtbar);
    Edit_Anpassung->setVisible(a.Anpassung_Sichtbar);
    Edit_Anpassung->setText(a.Anpassung);
}

void TForm_Lage_Faktor::FormShow()
{
    TForm_StdDlg::FormShow();
    if (!m_vertrag.Get_Read_Only())
        Fehler_Anzeigen([this] { Edit_DataSet(m_vertrag.Land()); });
    Anzeigen();
}

void TForm_Lage_Faktor::done(int r)
{
    if (!m_vertrag.Get_Read_Only()) {
        qz::data::Query &land = m_vertrag.Land();
        bool gut = true;
        Fehler_Anzeigen([&] {
            gut = false;
            if (r == static_cast<int>(qz::ModalResult::Ok))
                Post_DataSet(land);
            else if (land.isEditing())
                land.cancel();
            gut = true;
        });
        if (!gut)
            return;
    }
    TForm_StdDlg::done(r);
}
