# The documents: the template engine, the frame of the generators and the
# word-processor session through its recorder.
qz_test(test_documents SOURCES test_vorlagenfueller.cpp test_texterzeugung.cpp test_tutilsword.cpp
        DEPENDS qz_documents)
