#include "landindex/ui/tform_lage_faktor.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "landindex/lagefaktor.h"
#include "platform/data/query.h"
#include "widgets/controls/ui/tqz_dbedit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TForm_Lage_Faktor::TForm_Lage_Faktor(QWidget *owner)
    : TForm_StdDlg(owner)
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
    qz::data::DataSource *land = DM_Datenbanken ? DM_Datenbanken->DS_UnbebautesBaureifesLand : nullptr;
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
    const bool nurLesen = !DM_Datenbanken || DM_Datenbanken->Get_Read_Only();
    qz::landindex::Lagefaktor_Anzeige a;
    a.Anpassung_Sichtbar = Modus == 1;
    if (DM_Datenbanken)
        a = qz::landindex::Lagefaktor_Anzeige_von(*DM_Datenbanken->IBQuery_UnbebautesBaureifesLand, Modus, nurLesen);
    Edit_Produkt->setText(a.Produkt);
    Label_Anpassung->setVisible(a.Anpassung_Sichtbar);
    Edit_Anpassung->setVisible(a.Anpassung_Sichtbar);
    Edit_Anpassung->setText(a.Anpassung);
}

void TForm_Lage_Faktor::FormShow()
{
    TForm_StdDlg::FormShow();
    if (DM_Datenbanken && !DM_Datenbanken->Get_Read_Only())
        Fehler_Anzeigen([] { Edit_DataSet(*DM_Datenbanken->IBQuery_UnbebautesBaureifesLand); });
    Anzeigen();
}

void TForm_Lage_Faktor::done(int r)
{
    if (DM_Datenbanken && !DM_Datenbanken->Get_Read_Only()) {
        qz::data::Query &land = *DM_Datenbanken->IBQuery_UnbebautesBaureifesLand;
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
