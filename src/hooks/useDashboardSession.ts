// Who is using the dashboard: the stored log-in record, account type and
// identifier, read once when the dashboard starts, and the account's
// franchise. A branch's log-in carries its franchise, so the record is built
// from it without asking; anyone else's franchise is asked for once.
import { useEffect, useState } from "react";
import type { FranchiseState } from "../components/Dashboard/dashboardMenu";
import { AuthService, type CurrentUser } from "../services/authService";
import { FranchiseService, type FranchiseInfo } from "../services/franchiseService";

export interface DashboardSession {
  /** Undefined until read; null when no readable record is stored. */
  user: CurrentUser | null | undefined;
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
  const [user, setUser] = useState<CurrentUser | null | undefined>(undefined);
  const [accountType, setAccountType] = useState("");
  const [userEmail, setUserEmail] = useState("User");
  const [franchise, setFranchise] = useState<FranchiseState>("pending");

  useEffect(() => {
    let live = true;
    const current = AuthService.getCurrentUser();
    setUser(current);
    setAccountType(AuthService.getAccountType() ?? "");
    setUserEmail(AuthService.getUserEmail() || "User");
    const built = branchFranchise(current);
    if (built) {
      setFranchise(built);
    } else {
      // getMyFranchise never fails: no franchise and failures both answer null.
      void FranchiseService.getMyFranchise().then((info) => {
        if (live) setFranchise(info);
      });
    }
    return () => {
      live = false;
    };
  }, []);

  return {
    user,
    accountType,
    userEmail,
    isBranchUser: user?.actor?.franchise_role === "branch",
    franchise,
  };
}
