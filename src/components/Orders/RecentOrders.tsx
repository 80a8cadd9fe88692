// The recent-orders view of the order screen. Not part of this build yet:
// it stands as a named placeholder and takes the screen's recent search text.
import { ScreenPlaceholder } from "../Dashboard/ScreenPlaceholder";

export interface RecentOrdersProps {
  searchQuery: string;
}

export function RecentOrders({ searchQuery }: RecentOrdersProps) {
  void searchQuery;
  return <ScreenPlaceholder name="Recent Orders" />;
}
