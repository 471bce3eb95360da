// A module without any of the converter's entry points.
extern "C" __declspec(dllexport) int NotAnEntry()
{
    return 0;
}
