/*
 * Copies the store and signing settings from the asset into the fields behind the generated
 * getters; a key left out leaves its field empty, as none has another default.
 */
#include "core/config/config_store.h"

#include "core/config/config_reader.h"

namespace Quenfold {

void ConfigStore::Read(const ConfigReader& reader) {
  reader.Read("store_package_prefix", store_package_prefix);
  reader.Read("store_url_id", store_url_id);
  reader.Read("store_url_base", store_url_base);
  reader.Read("android_keystore_alias", android_keystore_alias);
  reader.Read("android_keystore_password", android_keystore_password);
  reader.Read("android_keystore_filename", android_keystore_filename);
}

}  // namespace Quenfold
