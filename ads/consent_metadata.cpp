/*
 * Writes the answer to the service as text pairs; both functions set the same first three keys, so
 * a changed answer replaces the earlier values of those three.
 */
#include "ads/consent_metadata.h"

#include "platform/ads/ads_service.h"

namespace consent {

void write_accept_metadata(nw::AdsService& service) {
  service.set_metadata("do_not_sell", "false");
  service.set_metadata("is_deviceid_optout", "false");
  service.set_metadata("is_child_directed", "false");
}

void write_refusal_metadata(nw::AdsService& service) {
  service.set_metadata("do_not_sell", "true");
  service.set_metadata("is_deviceid_optout", "true");
  service.set_metadata("is_child_directed", "true");
  service.set_metadata("Google_Family_Self_Certified_SDKS", "true");
}

}  // namespace consent
