// A franchise as GET /franchise/my answers it, for page tests.
import type { FranchiseInfo } from "../services/franchiseService";

/** A fresh object on every call, so a test may change it freely. */
export function franchiseRecord(): FranchiseInfo {
  return {
    id: 4,
    name: "Spice Route Group",
    description: null,
    owner_user_id: 1,
    status: "active",
    branches: [
      {
        user_id: 9,
        email: "indiranagar@spiceroute.test",
        mobile_number: null,
        address: "12 CMH Road, Indiranagar",
        status: "active",
        created_at: "2026-01-02T10:00:00Z",
        updated_at: "2026-01-02T10:00:00Z",
      },
    ],
    created_at: "2026-01-02T10:00:00Z",
    updated_at: "2026-01-02T10:00:00Z",
  };
}
