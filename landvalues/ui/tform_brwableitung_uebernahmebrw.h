#pragma once

// "Übernahme in die Bodenrichtwertliste": the zones of a derivation group
// with their proposals and new definitions; the checked ones go into the
// list of standard land values at the group's key date with the chosen
// development stage. The wizard fills it from steps 2 and 5, sets the key
// date and shows it with Zeigen.

#include "widgets/forms/ui/tform_stddlg.h"

#include <QDate>

#include <memory>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeView;
class TDM_Datenbanken;

namespace qz {
class WaitWindow;
}
namespace qz::brw {
class BRWAbleitungsbaum;
class BRWBaumAnsicht;
class TBRWUebernahme;
} // namespace qz::brw

class TForm_BRWAbleitung_UebernahmeBRW : public TForm_StdDlg
{
    Q_OBJECT
public:
    explicit TForm_BRWAbleitung_UebernahmeBRW(TDM_Datenbanken &Datenbanken, QWidget *owner = nullptr);
    ~TForm_BRWAbleitung_UebernahmeBRW() override;

    void Uebernimm_Schritte(const qz::brw::BRWAbleitungsbaum &Schritt2, const qz::brw::BRWAbleitungsbaum &Schritt5);
    // Without a key date "Stichtag wurde nicht gesetzt." and no window.
    int Zeigen();
    void Datenuebernahme_Starten();

    QDate Stichtag;
    qz::brw::BRWAbleitungsbaum &Baum() const { return *m_baum; }
    qz::brw::TBRWUebernahme &Uebernahme() const { return *m_uebernahme; }

    QTreeView *VirtualStringTreeUebernahme;
    QComboBox *ComboBox_Entwicklungsstufe;
    QCheckBox *CheckBox_Ueberschreiben;
    QPushButton *Button_Start;

protected:
    void FormShow() override;

private:
    std::unique_ptr<qz::brw::BRWAbleitungsbaum> m_baum;
    std::unique_ptr<qz::brw::TBRWUebernahme> m_uebernahme;
    qz::brw::BRWBaumAnsicht *m_ansicht;
    std::unique_ptr<qz::WaitWindow> m_warten;
};
