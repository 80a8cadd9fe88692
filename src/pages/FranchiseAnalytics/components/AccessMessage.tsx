// Shown in place of the figures when the analytics read names the missing
// franchise-owner right.
import { FranchiseAccessMessage } from "../../../components/FranchiseAccessMessage";

export function AccessMessage() {
  return <FranchiseAccessMessage label="Franchise Analytics" />;
}
