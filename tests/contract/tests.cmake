qz_test(test_contract SOURCES test_aufraeumen.cpp test_nachschlagelisten.cpp test_seiten.cpp test_erfassung.cpp
        DEPENDS qz_contract_ui qz_contract qz_buildings qz_lookup)
qz_test(test_contract_teileigentum SOURCES test_teileigentum.cpp test_besonderheiten.cpp test_beitragsanpassung.cpp test_landseiten.cpp DEPENDS qz_contract qz_lookup)
qz_test(test_contract_listen SOURCES test_nachschlagelisten_ubbl.cpp DEPENDS qz_contract qz_lookup)
qz_test(test_contract_text SOURCES test_text.cpp DEPENDS qz_contract qz_lookup)
qz_test(test_contract_dialoge SOURCES test_bemerkungen.cpp test_grossraumlage.cpp DEPENDS qz_contract_ui qz_lookup_ui qz_lookup)
qz_test(test_contract_kaeufer SOURCES test_kaeufer.cpp test_adressen.cpp DEPENDS qz_contract qz_lookup)
qz_test(test_contract_ergebnis SOURCES test_ergebnisuebersicht.cpp test_landseiten_fenster.cpp DEPENDS qz_contract_ui qz_landindex_ui qz_contract qz_landindex qz_lookup)
qz_test(test_contract_bodenwert SOURCES test_bodenwertkette.cpp DEPENDS qz_contract)
qz_test(test_contract_parteien SOURCES test_parteien.cpp test_grundbuchangaben.cpp DEPENDS qz_contract_ui qz_contract qz_lookup_ui qz_lookup)
qz_test(test_contract_befehle SOURCES test_arrondierung.cpp test_vergleichswert.cpp test_externe_objekte.cpp test_vertragskopie.cpp
        DEPENDS qz_contract qz_lookup)
qz_test(test_contract_befehle_ui SOURCES test_befehle_fenster.cpp DEPENDS qz_contract_ui qz_contract qz_buildings qz_lookup)
qz_test(test_contract_umrechnung SOURCES test_umrechnungsdialoge.cpp DEPENDS qz_contract_ui qz_landindex_ui qz_contract qz_landindex qz_lookup)
qz_test(test_contract_grundstueck SOURCES test_grundstuecksdaten.cpp DEPENDS qz_contract_ui qz_contract qz_lookup_ui qz_lookup)
# the first day of a new installation: the databases made by the set-up tool
qz_test(test_contract_erster_tag SOURCES test_erster_tag.cpp
        DEPENDS qz_contract_ui qz_contract qz_buildings qz_lookup qz_search_ui)
target_compile_definitions(test_contract_erster_tag PRIVATE QZ_QZSCHEMA="$<TARGET_FILE:qzschema>")
add_dependencies(test_contract_erster_tag qzschema)
qz_test(test_contract_speicherpfad SOURCES test_speicherpfad.cpp
        DEPENDS qz_contract_ui qz_contract qz_buildings qz_nhk qz_lookup qz_shell)
# the clerk's numbers from the controls to the workbook, under the clerks'
# locale and two others; the workbook once more in a real LibreOffice Calc
qz_test(test_contract_zahlen SOURCES test_zahlen_strasse.cpp
        DEPENDS qz_contract_ui qz_buildings_ui qz_dataanalysis qz_contract qz_buildings qz_lookup
        LOCALES C.UTF-8 en_US.UTF-8)
qz_test(test_contract_zahlen_office SOURCES test_zahlen_office.cpp DEPENDS qz_dataanalysis qz_lookup LOCK libreoffice)
qz_test(test_contract_beispielbestand SOURCES test_beispielbestand.cpp
        DEPENDS qz_contract_ui qz_contract qz_buildings qz_nhk qz_lookup qz_shell qz_schema)
# every declared field's range and text limit on every road that writes it
qz_test(test_contract_wertebereiche SOURCES test_wertebereiche.cpp
        DEPENDS qz_contract_ui qz_buildings_ui qz_landvalues_ui qz_gis qz_altdaten qz_contract qz_buildings qz_nhk qz_lookup
                qz_landvalues qz_shell qz_schema)
