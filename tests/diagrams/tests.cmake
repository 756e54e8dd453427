# The diagrams: characteristics, contract collection, statistics, the chart
# settings snapshot, the stored chart file and the text document (logic);
# the diagram window with its groups, the chart settings dialog, the open
# dialog of groups and the viewer on a test database; the text document in
# a real LibreOffice.
qz_test(test_diagrams SOURCES test_diagrammlogik.cpp test_charteinstellungen.cpp test_diagrammtext.cpp
        DEPENDS qz_diagrams)
qz_test(test_diagrams_fenster SOURCES test_diagrammfenster.cpp DEPENDS qz_diagrams_ui qz_search_ui)
qz_test(test_diagrams_office SOURCES test_diagrammtext_office.cpp DEPENDS qz_diagrams qz_documents_uno LOCK libreoffice)
