// The franchise the signed-in account owns, as the cloud back end knows it.
// The dashboard asks once per visit to decide whether the franchise screens
// are offered. The answer is a record or null: a missing franchise, a
// refusal for accounts that own none and any other failure all read as "no
// franchise", so a caller never has to catch. A 401 answer still ends the
// session, as on every other /api/v1 call of the dashboard's services.
import { isAxiosError } from "axios";
import { createLogger } from "../utils/logger";
import { apiV1, logFailure } from "./cloudApiV1";

const log = createLogger("FranchiseService");

export interface FranchiseInfo {
  id: number;
  name: string;
  description?: string | null;
  owner_user_id: number;
  status: string;
  /** The branches as the back end lists them; the dashboard only counts on the list. */
  branches: unknown[];
  created_at: string;
  updated_at: string;
}

const NOT_AN_OWNER = "Franchise owner access required";

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

export const FranchiseService = {
  /** The account's franchise; null when it has none or the question could not be answered. */
  async getMyFranchise(): Promise<FranchiseInfo | null> {
    try {
      const answer = await apiV1.send<unknown>("GET", "/franchise/my");
      return isRecord(answer) ? (answer as unknown as FranchiseInfo) : null;
    } catch (error) {
      const response = isAxiosError(error) ? error.response : undefined;
      const detail = isRecord(response?.data) ? response.data.detail : undefined;
      // The two everyday "no franchise" answers are not failures worth a log line.
      if (response?.status === 404 || detail === NOT_AN_OWNER) return null;
      logFailure(log, "Reading the franchise failed", response?.status);
      return null;
    }
  },
};
