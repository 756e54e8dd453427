#pragma once

// The criteria windows of the targeted data sighting and choice of the
// derivations: Sachwertfaktor sighting (120) and choice (121),
// capitalisation rate sighting (122) and choice (123, and 124 for the mean
// rate), land price indices (125). Each window shows a note with the
// criteria its search adds by itself; the two choice windows paint, on show,
// the criteria that matter in the standard case in the mandatory-field
// colour. The committee-code criterion is shown only while the codes are in
// use. The window names are a stored format (search profiles keep them).

#include "search/ui/kaufpreisauskunft_formulare.h"

#include <QStringList>

class TForm_SucheAbleitung : public TForm_Kaufpreisauskunft_Basis
{
    Q_OBJECT
public:
    // The window of a search kind (120 to 125; 124 gives the window of 123).
    TForm_SucheAbleitung(qz::Dienste &Dienste, int Art, QWidget *owner = nullptr);

    // The profiles of the kind of the current run (123 or 124 for the
    // capitalisation-rate choice).
    int Profilart() const override { return Suchart + Profil_Art; }

    // The edits painted in the mandatory-field colour on show.
    const QStringList &Standardkriterien() const { return m_standard; }

protected:
    void FormShow() override;

private:
    QStringList m_standard;
};
