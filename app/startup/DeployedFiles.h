#pragma once

// The files the desktop program carries and writes into its folder at every start, in the
// order they are written: the install tool and its library come first, so that the handheld
// files written after them are queued on a first start too. A file whose resource the build
// does not carry (the conduit library before it is built) is passed over.

enum class DeployRule {
    WhenMissing,   // written when the file is missing
    Stamped,       // written again when the stored stamp differs from the program's
    Conduit,       // stamped; an outdated copy is moved aside, and the library is registered
    Updater,       // replaced only when present and older than the program's updater
};

struct DeployedFile
{
    const char16_t *fileName;   // the family's name; the Linux name follows from it
    const char16_t *resourceType;
    const char16_t *resourceName;
    DeployRule rule;
    bool handheld;              // only with the HotSync Manager installed and the module on
    bool executable;
    bool queued;                // queued for the handhelds through Tolvex when written
    const char16_t *stampName = nullptr;   // global stored parameter with the written stamp
    const char16_t *stampValue = nullptr;
};

inline constexpr DeployedFile deployedFiles[] = {
    // The install aide's file name is lower case here, as Tolvex looks for it.
    {u"instaide.dll", u"DLLFILE", u"INSTAIDEDLL", DeployRule::WhenMissing, true, false, false},
    {u"Tolvex.exe", u"EXEFILE", u"TOLVEXEXE", DeployRule::WhenMissing, true, true, false},
    {u"Protocolo.prc", u"PRCFILE", u"PROTOCOLOPRC", DeployRule::Stamped, true, false, true, u"V_PROTPRC", u"03"},
    {u"OrvVoda.dll", u"DLLFILE", u"ORVPALMDLL", DeployRule::Conduit, true, false, false, u"V_PALMDLL", u"05"},
    {u"NSBRuntime.prc", u"PRCFILE", u"NSBRUNTIMEPRC", DeployRule::WhenMissing, true, false, true},
    {u"NSBSystemLib.prc", u"PRCFILE", u"NSBSYSTEMLIBPRC", DeployRule::WhenMissing, true, false, true},
    {u"Skrivo.exe", u"EXEFILE", u"SKRIVOEXE", DeployRule::WhenMissing, true, true, false},
    {u"Auto.exe", u"EXEFILE", u"AUTOEXE", DeployRule::Updater, false, true, false},
};

// The updater older than this is replaced by the one the program carries.
inline constexpr char16_t currentUpdaterVersion[] = u"1.0.0.9";
