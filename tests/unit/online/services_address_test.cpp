// The services file of a deployment: every service the game reaches may be put elsewhere by name,
// the promotion's catalogue included, and a name that is no service is refused naming them all.

#include <gtest/gtest.h>

#include <fstream>

#include "online/services_address.h"
#include "platform/services/service_paths.h"

#include "../support/temp_folder.h"

namespace {

TEST(ServicesAddress, EveryServiceMayBeNamedInTheFileAndAnythingElseIsRefused) {
  testsupport::TempFolder folder("kucheh-services");
  const auto file = folder / "services.json";
  for (const char* service : {"backend", "time", "config", "analytics", "promote", "gifts"}) {
    SCOPED_TRACE(service);
    std::ofstream(file, std::ios::trunc) << "{\"" << service << "\": \"https://elsewhere.example.org\"}";
    std::string error;
    auto addresses = online::ServicesAddress("http://127.0.0.1:8080/", file, &error);
    ASSERT_TRUE(addresses) << error;
    EXPECT_EQ(addresses->For(service), "https://elsewhere.example.org");
    EXPECT_EQ(addresses->For(std::string(service) == "time" ? "backend" : "time"), "http://127.0.0.1:8080");
  }
  std::ofstream(file, std::ios::trunc) << R"({"promotions": "https://elsewhere.example.org"})";
  std::string error;
  EXPECT_FALSE(online::ServicesAddress("http://127.0.0.1:8080", file, &error));
  EXPECT_NE(error.find("\"promotions\" is not a service (backend, time, config, analytics, promote, gifts)"),
            std::string::npos)
      << error;
}

// The promotion's catalogue is asked of the address its service has.
TEST(ServicesAddress, ThePromotionCatalogueIsAskedOfThePromoteServicesAddress) {
  testsupport::TempFolder folder("kucheh-services");
  std::ofstream(folder / "services.json") << R"({"promote": "https://games.example.org"})";
  std::string error;
  auto addresses = online::ServicesAddress("http://127.0.0.1:8080", folder / "services.json", &error);
  ASSERT_TRUE(addresses) << error;
  platform::services::Services services;
  services.Configure(*addresses);
  EXPECT_EQ(services.Url("promote", platform::services::kPromotionCataloguePath),
            std::string("https://games.example.org") + platform::services::kPromotionCataloguePath);
}

}  // namespace
