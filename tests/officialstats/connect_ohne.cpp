// A library without any entry: the connector's name with nothing to call.
extern "C" __attribute__((visibility("default"))) int QZ_Keine_Eintraege()
{
    return 0;
}
