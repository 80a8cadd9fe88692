// A restaurant profile as the cloud answers it, for page tests; with `logo`
// the profile names that picture path.
import type { CustomerDetails } from "../services/customerService";

/** A fresh object on every call, so a test may change it freely. */
export function restaurantProfile(logo?: string): CustomerDetails {
  return {
    id: 3,
    user_id: 12,
    details: {
      restaurant_name: "Spice Route",
      mobile_number: "9876543210",
      gstin: "29ABCDE1234F1Z5",
      fssai_license: "1234",
      address: "MG Road",
      ...(logo ? { logo_image: logo } : {}),
    },
    preferences: {
      theme: "Ocean Blue",
      language: "English",
      attendance_method: "manual",
      cgst: 2.5,
      sgst: 2.5,
      service_charge: 0,
      discount_type: "percentage",
      discount_value: 0,
      default_kot_copies: 1,
      quick_bill_default_action: "print",
    },
  };
}
