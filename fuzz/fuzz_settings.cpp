// Settings.ini as any editor or tool may have left it, read the way the program
// reads its options: never a crash, the first matching key counts, and every
// integer the program writes reads back as itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "system/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const int value = input.ConsumeIntegral<int>();
    const std::string key = input.PickValueInArray({"Aktiviert", "Minimiert", "Nachholen", "aktiviert"});
    const std::string text = input.ConsumeRemainingBytesAsString();

    for (const char* name : {"Aktiviert", "Minimiert", "Nachholen"})
        toolkit::iniInteger(text, "Optionen", name);

    // The program's own line, written before whatever else the file holds, wins.
    const std::string written = "[Optionen]\r\n" + key + "=" + std::to_string(value) + "\r\n" + text;
    const std::optional<int> read = toolkit::iniInteger(written, "optionen", key);
    if (!read || *read != value) __builtin_trap();
    return 0;
}
