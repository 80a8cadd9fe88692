// Who is using the dashboard: the stored log-in record, account type and
// identifier, read once when the dashboard starts, and the account's
// franchise. A branch's log-in carries its franchise, so the record is built
// from it without asking; anyone else's franchise is asked for once.
//
// The stored values are read in the frame's first render (they are browser
// storage, at hand at once), so the frame draws its screens in that render
// and the landing screen starts loading then, not a render later.
import { useEffect, useState } from "react";
import type { FranchiseState } from "../../domain/dashboard/dashboardMenu";
import { AuthService, type CurrentUser } from "../../services/authService";
import { FranchiseService, type FranchiseInfo } from "../../services/franchiseService";

export interface DashboardSession {
  /** Null when no readable record is stored. */
  user: CurrentUser | null;
  accountType: string;
  userEmail: string;
  isBranchUser: boolean;
  franchise: FranchiseState;
}

function branchFranchise(user: CurrentUser | null): FranchiseInfo | undefined {
  const actor = user?.actor;
  if (actor?.franchise_role !== "branch" || actor.franchise_id == null) return undefined;
  return {
    id: Number(actor.franchise_id),
    name: "",
    owner_user_id: Number(actor.id),
    status: "active",
    branches: [],
    created_at: "",
    updated_at: "",
  };
}

export function useDashboardSession(): DashboardSession {
  const [user] = useState(() => AuthService.getCurrentUser());
  const [accountType] = useState(() => AuthService.getAccountType() ?? "");
  const [userEmail] = useState(() => AuthService.getUserEmail() || "User");
  const [franchise, setFranchise] = useState<FranchiseState>(
    () => branchFranchise(user) ?? "pending",
  );

  useEffect(() => {
    if (branchFranchise(user)) return;
    let live = true;
    // getMyFranchise never fails: no franchise and failures both answer null.
    void FranchiseService.getMyFranchise().then((info) => {
      if (live) setFranchise(info);
    });
    return () => {
      live = false;
    };
  }, [user]);

  return {
    user,
    accountType,
    userEmail,
    isBranchUser: user?.actor?.franchise_role === "branch",
    franchise,
  };
}
