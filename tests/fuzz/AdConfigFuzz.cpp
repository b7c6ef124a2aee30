// The ad configuration, shipped ("cfg/AdCfg") or remote ("Ad_Cfg_V5"), through the reader
// the ad layer takes it in with: every problem it reports says what was wrong.
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "game/admediation/AdCfgReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    AdCfgReader reader("Ad_Cfg_V5");
    reader.Read(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& p : reader.Problems())
        FuzzSetup::Require(!p.reason.empty(), "an ad problem gives no reason");
    return 0;
}
