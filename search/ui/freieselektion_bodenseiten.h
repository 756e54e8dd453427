#pragma once

// The land criteria pages of the free selection: the "Boden" page of
// undeveloped building land, built-up plots, condominium and hereditary
// building rights, the one of developing land, the one of agricultural,
// forest and other areas, and the "Boden II" page.

#include "search/ui/freieselektion_aufbau.h"

// The hidden values the land pages keep for their dialogs; each has its
// accessor Get_ followed by the name without FSS_SE_.
#define FS_ERSCHL_DETAILS(X)                                                                                           \
    X(ERSCHL_DETAIL_ENERGIE) X(ERSCHL_DETAIL_ABWASSER) X(ERSCHL_DETAIL_WASSER) X(ERSCHL_DETAIL_STRASSEN)
#define FS_ANP(X)                                                                                                      \
    X(ANP_ERSCHL)                                                                                                      \
    X(ANP_STR_AUSBAU)                                                                                                  \
    X(ANP_KANALBAU) X(ANP_NATURSCHUTZ) X(ANP_SONST1_TEXT) X(ANP_SONST1_WERT) X(ANP_SONST2_TEXT) X(ANP_SONST2_WERT)
#define FS_RISIKEN(X)                                                                                                  \
    X(RISIKEN_ERSCHLIESS) X(RISIKEN_RECHTSKRAFT) X(RISIKEN_FNP) X(RISIKEN_FREI_TXT) X(RISIKEN_FREI_PROZ)
#define FS_WZEIT(X)                                                                                                    \
    X(WZEIT_BODEN_NACH)                                                                                                \
    X(WZEIT_BODEN_BIS) X(WZEIT_BPLAN_BIS) X(WZEIT_BPLANAUF_BIS) X(WZEIT_WARTEZ_JAHRE) X(WZEIT_WARTEZ_TXT)
#define FS_GET(N)                                                                                                      \
    QString Get_##N() const                                                                                            \
    {                                                                                                                  \
        return Verborgen(QStringLiteral("FSS_SE_" #N));                                                                \
    }
#define FS_NAME(N) "FSS_SE_" #N,

// The two building-land pages: development details and contribution
// adjustment in their dialogs. The items and keys of the four detail lists
// of the details dialog are kept after OK in hidden lists of the page under
// the dialog's names (SC_ERSCHL_DETAIL_STRASSEN, _WASSER, _ABWASSER,
// _ENERGIE), where the readers turn the chosen texts into keys.
class TForm_FS_Baulandseite : public TForm_FS_Seite
{
    Q_OBJECT
public:
    using TForm_FS_Seite::TForm_FS_Seite;

    FS_ERSCHL_DETAILS(FS_GET)
    FS_ANP(FS_GET)

    void btnErschliessungDetailsClick();
    void SpeedButton29Click();

protected:
    void Bauland_Einrichten();
};

class TForm_Suchen_UBBL : public TForm_FS_Baulandseite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_UBBL(qz::Dienste &Dienste, QWidget *owner = nullptr);
    // The price-change group only for ART 1; refuses a page without the
    // special-features dialog.
    void Vorbereiten() override;
};

class TForm_Suche_werdendesbauland : public TForm_FS_Baulandseite
{
    Q_OBJECT
public:
    explicit TForm_Suche_werdendesbauland(qz::Dienste &Dienste, QWidget *owner = nullptr);
    void Setze_Besonderheiten(TForm_StdSuchForm *Dialog) { Besonderheiten = Dialog; }

    FS_RISIKEN(FS_GET)
    FS_WZEIT(FS_GET)

    void SpeedButton8Click();
    void SpeedButton9Click();
};

class TForm_Suchen_FlLandForst : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_FlLandForst(qz::Dienste &Dienste, QWidget *owner = nullptr);
    void Setze_Besonderheiten(TForm_StdSuchForm *Dialog) { Besonderheiten = Dialog; }
};

class TForm_Suchen_BodenII : public TForm_FS_Seite
{
    Q_OBJECT
public:
    explicit TForm_Suchen_BodenII(qz::Dienste &Dienste, QWidget *owner = nullptr);
    // Quartier and settlement character unless ART 4; the kind of use only
    // for ART 4 and 19.
    void Vorbereiten() override;
};
