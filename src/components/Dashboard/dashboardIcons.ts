// The icon of each sidebar entry and header title that the dashboard's rules
// name (domain/dashboard/dashboardMenu.ts): the sidebar and the header draw
// them from this one table.
import {
  BarChart3,
  BookOpen,
  Calendar,
  ChefHat,
  FileText,
  Package,
  Printer,
  Settings,
  ShoppingCart,
  TrendingUp,
  Users,
  UtensilsCrossed,
  type LucideIcon,
} from "lucide-react";
import type { PageIcon } from "../../domain/dashboard/dashboardMenu";

export const PAGE_ICONS: Readonly<Record<PageIcon, LucideIcon>> = {
  orders: ShoppingCart,
  menu: UtensilsCrossed,
  inventory: Package,
  recipes: BookOpen,
  dashboard: BarChart3,
  "franchise-analytics": TrendingUp,
  documents: FileText,
  staff: Users,
  support: Calendar,
  "printer-canvas": Printer,
  settings: Settings,
  tableLayout: ChefHat,
  reservations: Calendar,
};
