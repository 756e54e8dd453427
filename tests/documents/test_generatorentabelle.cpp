// Every document kind of the hereditary building rights, the registers and
// the derivations finds its generator in the document dialog's table.
#include "core/tdm_datenbanken.h"
#include "documents/dokumentarten.h"
#include "documents/ui/generatoren_erbbau_register.h"
#include "documents/ui/tform_texterzeugung_rtf.h"

#include <gtest/gtest.h>

using namespace qz::documents;

namespace {

TEST(Generatorentabelle, JedeArtHatIhrenGenerator)
{
    Registriere_Erbbau_Register_Ableitungen({[] { return DM_Datenbanken; }, {}});
    for (int suchart : {7, 8, 9, 10, 11, 12, 13, 14, 101, 102, 121, 123, 124, 125}) {
        const Dokumentart a = Dokumentart_Von(suchart, QStringLiteral("intern"));
        ASSERT_EQ(a.Suchart, suchart);
        const auto g = TForm_Texterzeugung_RTF::Generatoren().find(a.Generator);
        ASSERT_NE(g, TForm_Texterzeugung_RTF::Generatoren().end()) << suchart;
        EXPECT_TRUE(g->second) << suchart;
    }
}

} // namespace
