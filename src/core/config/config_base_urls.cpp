/*
 * Fills a ConfigBaseUrls field by field from its JSON asset; a value of the wrong type or an
 * unknown configType name raises ConfigFileError.
 */
#include "core/config/config_base_urls.h"

#include "core/config/config_reader.h"

namespace Quenfold {

void ConfigBaseUrls::Read(const ConfigReader& reader) {
  reader.ReadEnum("configType", configType,
                  {{"Staging", ConfigUrlsType::Staging}, {"Production", ConfigUrlsType::Production}});
  reader.Read("qfanalytics_base", qfanalytics_base);
  reader.Read("xpromo_base", xpromo_base);
  reader.Read("qfapi_base", qfapi_base);
}

}  // namespace Quenfold
