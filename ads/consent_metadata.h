// The privacy metadata the advertising service is given for each answer to
// the consent question, with the keys and values exactly as the service
// expects them.
#pragma once

namespace nw {
class AdsService;
}

namespace consent {

// After consent: "do_not_sell", "is_deviceid_optout", "is_child_directed", each "false".
void write_accept_metadata(nw::AdsService& service);
// After refusal: the same three, each "true", then "Google_Family_Self_Certified_SDKS" = "true".
void write_refusal_metadata(nw::AdsService& service);

}  // namespace consent
